/*
 * Links the company registry to the company databases. It gets the data folder and the login from
 * the registry module, and it checks that a record's typed texts fit their columns. To store a new
 * company, it creates the company's database first, then writes that database's name into DATA_YOL
 * and commits the registry. If the write or the commit throws, the new database is discarded and
 * DATA_YOL is cleared again, so the record never names a file that is gone.
 */
#include "admin/company_store.h"

#include "admin/admin_error.h"
#include "core/cp1254.h"
#include "data/registry_data_module.h"

namespace admin {

namespace {

const QString kRegistryFile = QStringLiteral("FIRMA.FDB");
// The connection speaks UTF-8: a text column's length comes in bytes, four to a character.
constexpr unsigned kBytesPerCharacter = 4;

// Clears DATA_YOL on the current record and posts it, entering edit first if the record is not
// already in it, so a failed store leaves no database name behind.
void forgetDatabaseName(fb::Dataset& companies)
{
    if (!companies.isEditing())
        companies.edit();
    companies.fieldByName(QStringLiteral("DATA_YOL")).clear();
    companies.post();
}

} // namespace

QString dataFolderOf(const RegistryDataModule& registry)
{
    const QString file = registry.Database.fileName();
    // The registry file name and the separator before it are cut off the end of the path:
    // "C:/Klinik/FIRMA.FDB" loses 9 + 1 characters and gives "C:/Klinik".
    return file.chopped(kRegistryFile.size() + 1);
}

DatabaseLogin databaseLogin(const RegistryDataModule& registry)
{
    return {registry.databaseUser(), registry.databasePassword()};
}

void checkStorableTexts(fb::Dataset& dataset, const QList<std::pair<QString, QString>>& fields)
{
    for (const auto& [field, caption] : fields) {
        const fb::Field value = dataset.fieldByName(field);
        const QString text = value.asString();
        if (const auto character = core::firstNonCp1254Character(text))
            throw AdminError(QStringLiteral("\"%1\" içindeki \"%2\" karakteri kaydedilemez: Türkçe karakter "
                                            "kümesinde yok.")
                                 .arg(caption, *character));
        // A text column of 200 bytes holds 200 / 4 = 50 characters.
        const int most = int(value.column().byteLength / kBytesPerCharacter);
        // Only text columns are held to a length here; the code-page check above covers every
        // listed field.
        if (value.column().isText() && text.size() > most)
            throw AdminError(QStringLiteral("\"%1\" en çok %2 karakter olabilir (%3 yazıldı).")
                                 .arg(caption)
                                 .arg(most)
                                 .arg(text.size()));
    }
}

void storeNewCompany(RegistryDataModule& registry, const QDateTime& moment)
{
    fb::Dataset& companies = registry.Tbl_Firma_Tanim;
    // The refusal comes before any file is made, so nothing needs to be undone.
    if (!companies.fieldByName(QStringLiteral("DATA_YOL")).isNull())
        throw AdminError(QStringLiteral("Bu firmanın veri tabanı zaten var; yeni veri tabanı oluşturulmadı."));
    // The database is made before the record is touched, so a failure here leaves the registry as
    // it was.
    const CompanyDatabase database = CompanyDatabase::create(dataFolderOf(registry), databaseLogin(registry), moment);
    try {
        if (!companies.isEditing())
            companies.edit();
        companies.fieldByName(QStringLiteral("DATA_YOL")).setString(database.name());
        companies.post();
        // Retaining keeps the transaction open for the window's dataset after the commit.
        registry.Transaction.commitRetaining();
    } catch (...) {
        // The file goes first, so it is removed even if clearing the name throws as well.
        database.discard();
        forgetDatabaseName(companies);
        throw;
    }
}

} // namespace admin
