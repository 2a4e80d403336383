/*
 * Runs the company and user commands against the registry database; each command builds its own
 * RegistryDataModule on the stack and hands work to runCommand as a lambda that captures it by
 * reference. Every command first calls connect, which sets the login and file name and then
 * connects. Commands that change data go through runChange, so the registry transaction is
 * committed only when the change returns normally and is rolled back when it throws. The list
 * commands only read, with no commit or rollback. New companies and users are filled field by
 * field on an appended record and checked with checkStorableTexts before they are stored.
 */
#include "registry_commands.h"

#include "command_failure.h"
#include "console.h"

#include "admin/admin_error.h"
#include "admin/company_store.h"
#include "admin/user_password.h"
#include "core/data_paths.h"
#include "core/password_hash.h"
#include "data/registry_data_module.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

void connect(RegistryDataModule& registry, const QString& dataFolder, const admin::DatabaseLogin& login)
{
    const core::DataPaths paths(dataFolder);
    // A server path is never looked for on disk; only a local registry file must already exist,
    // otherwise the command fails before any login is set.
    if (!paths.isServerPath() && !QFileInfo::exists(paths.registryDatabase()))
        throw CommandFailure{
            QStringLiteral("Kayıt veri tabanı bulunamadı: %1 (önce orvek-admin init)").arg(paths.registryDatabase())};
    registry.setLogin(login.user, login.password);
    registry.Database.setFileName(paths.registryDatabase());
    registry.Database.connect();
}

// Runs a change of the registry; whatever fails leaves nothing behind, for the registry
// would otherwise commit the half-done change as the module ends.
int runChange(RegistryDataModule& registry, const QString& dataFolder, const admin::DatabaseLogin& login,
              const std::function<void()>& change)
{
    // connect runs outside the try, so a failed connection reaches runCommand without any rollback
    // attempt.
    return runCommand([&] {
        connect(registry, dataFolder, login);
        try {
            change();
        } catch (const admin::AdminError& e) {
            registry.Transaction.rollback();
            throw CommandFailure{e.message()};
        } catch (...) {
            // Any other exception rolls back only while the database still reports a connection,
            // then is rethrown as it was.
            if (registry.Database.isConnected())
                registry.Transaction.rollback();
            throw;
        }
        // Reached only when change returned without throwing, so a partly filled record is never
        // committed.
        registry.Transaction.commit();
    });
}

// Pairs each company column with the caption passed to checkStorableTexts; the list's order
// matches the column order that CompanyOptions::values promises.
const QList<std::pair<QString, QString>> kCaptions{
    {QStringLiteral("FIRMA_KODU"), QStringLiteral("Firma Kodu")},
    {QStringLiteral("UNVANI"), QStringLiteral("Firma Ünvanı")},
    {QStringLiteral("ADRES_1"), QStringLiteral("Adres")},
    {QStringLiteral("ADRES_2"), QStringLiteral("Adres (devam)")},
    {QStringLiteral("POSTA_KODU"), QStringLiteral("Posta Kodu")},
    {QStringLiteral("ILCE"), QStringLiteral("İlçe")},
    {QStringLiteral("IL"), QStringLiteral("İl")},
    {QStringLiteral("TELEFON_1"), QStringLiteral("Telefon 1")},
    {QStringLiteral("TELEFON_2"), QStringLiteral("Telefon 2")},
    {QStringLiteral("FAKS"), QStringLiteral("Faks")},
    {QStringLiteral("GSM"), QStringLiteral("GSM")},
    {QStringLiteral("VERGI_DAIRESI"), QStringLiteral("Vergi Dairesi")},
    {QStringLiteral("VERGI_NO"), QStringLiteral("Vergi No")},
    {QStringLiteral("WEB_ADRESI"), QStringLiteral("Web Adresi")},
    {QStringLiteral("EMAIL_ADRESI"), QStringLiteral("E-posta Adresi")},
};

// Only prints a warning, so a duplicate code never stops the add.
void warnOfSameCode(RegistryDataModule& registry, const QString& code)
{
    // Allowed, as in the company window; the login then takes the first of them.
    if (registry.Tbl_Firma_Tanim.locate(QStringLiteral("FIRMA_KODU"), fb::Value(code)))
        out() << "Dikkat: \"" << code << "\" kodlu başka bir firma da var; girişte ilk bulunan kullanılır." << Qt::endl;
}

void addCompany(RegistryDataModule& registry, const CompanyOptions& options)
{
    fb::Dataset& companies = registry.Tbl_Firma_Tanim;
    companies.open();
    // Relies on values being non-empty with FIRMA_KODU first, so first().second is the company
    // code; the search runs before append.
    warnOfSameCode(registry, options.values.first().second);
    companies.append();
    for (const auto& [field, value] : options.values)
        companies.fieldByName(field).setString(value);
    // Runs after every given field is set and before storeNewCompany, so a text that fails the
    // check is never stored.
    admin::checkStorableTexts(companies, kCaptions);
    admin::storeNewCompany(registry, QDateTime::currentDateTime());
    // DATA_YOL is read from the current record only after storeNewCompany, and that value names
    // the new company database printed below.
    const QString dataYol = companies.fieldByName(QStringLiteral("DATA_YOL")).asString();
    out() << "Firma kaydedildi: " << options.values.first().second << " (" << dataYol << ")" << Qt::endl;
    out() << "Şirket veri tabanı: " << core::DataPaths(options.dataFolder).newCompanyDatabase(dataYol) << Qt::endl;
}

QString newPassword()
{
    // A non-empty line on standard input wins; with nothing piped, a password is generated and
    // printed here only.
    const QString piped = readPipedLine();
    if (!piped.isEmpty())
        return piped;
    const QString generated = core::generatePassword();
    out() << "Kullanıcının şifresi (bir kez gösterilir): " << generated << Qt::endl;
    return generated;
}

void checkName(const QString& name)
{
    // Whitespace-only names are rejected, yet addUser stores the name untrimmed, so "  ali" and
    // "ali" are different users.
    if (name.trimmed().isEmpty())
        throw CommandFailure{QStringLiteral("Kullanıcı adı boş olamaz.")};
}

void addUser(RegistryDataModule& registry, const QString& name)
{
    checkName(name);
    fb::Dataset& users = registry.Tbl_Kullanici;
    users.open();
    // The login would always find the first of two users of one name.
    if (users.locate(QStringLiteral("KULLANICI_ADI"), fb::Value(name)))
        throw CommandFailure{
            QStringLiteral("\"%1\" adlı kullanıcı zaten var; şifresi için: orvek-admin user passwd").arg(name)};
    users.append();
    users.fieldByName(QStringLiteral("KULLANICI_ADI")).setString(name);
    // Only the user name column is checked; the password is set after this check and before post.
    admin::checkStorableTexts(users, {{QStringLiteral("KULLANICI_ADI"), QStringLiteral("Kullanıcı Adı")}});
    admin::setUserPassword(users, newPassword());
    users.post();
    out() << "Kullanıcı eklendi: " << name << Qt::endl;
}

void changePassword(RegistryDataModule& registry, const QString& name)
{
    fb::Dataset& users = registry.Tbl_Kullanici;
    users.open();
    // Unlike addUser there is no checkName here; a blank name simply finds no user. On success the
    // dataset sits on that user's row, which setUserPassword then changes.
    if (!users.locate(QStringLiteral("KULLANICI_ADI"), fb::Value(name)))
        throw CommandFailure{QStringLiteral("\"%1\" adlı kullanıcı yok.").arg(name)};
    admin::setUserPassword(users, newPassword());
    users.post();
    out() << "Şifre değiştirildi: " << name << Qt::endl;
}

// Three states: a null field means no password, a value that isPasswordHash accepts is a hash, and
// anything else is reported as plain text.
QString passwordState(const fb::Field& stored)
{
    if (stored.isNull())
        return QStringLiteral("şifre yok");
    return core::isPasswordHash(stored.asString()) ? QStringLiteral("şifreli")
                                                   : QStringLiteral("düz metin (ilk girişte şifrelenir)");
}

} // namespace

int runCompanyAdd(const CompanyOptions& options)
{
    RegistryDataModule registry;
    return runChange(registry, options.dataFolder, options.login, [&] { addCompany(registry, options); });
}

// Reads Tbl_Firmalar rather than Tbl_Firma_Tanim, which runCompanyAdd writes to, and prints a
// tab-separated header row followed by one row per company in the dataset's order.
int runCompanyList(const QString& dataFolder, const admin::DatabaseLogin& login)
{
    RegistryDataModule registry;
    return runCommand([&] {
        connect(registry, dataFolder, login);
        fb::Dataset& companies = registry.Tbl_Firmalar;
        companies.open();
        out() << "Firma Kodu\tFirma Ünvanı\tVeri Tabanı Adı\tVergi No" << Qt::endl;
        for (companies.first(); !companies.eof(); companies.next()) {
            QStringList row;
            for (const char* field : {"FIRMA_KODU", "UNVANI", "DATA_YOL", "VERGI_NO"})
                row << companies.fieldByName(QLatin1String(field)).asString();
            out() << row.join(QLatin1Char('\t')) << Qt::endl;
        }
    });
}

int runUserAdd(const QString& dataFolder, const admin::DatabaseLogin& login, const QString& name)
{
    RegistryDataModule registry;
    return runChange(registry, dataFolder, login, [&] { addUser(registry, name); });
}

int runUserPassword(const QString& dataFolder, const admin::DatabaseLogin& login, const QString& name)
{
    RegistryDataModule registry;
    return runChange(registry, dataFolder, login, [&] { changePassword(registry, name); });
}

// Prints no header row; each line holds the name and passwordState, so no stored password or hash
// is ever printed.
int runUserList(const QString& dataFolder, const admin::DatabaseLogin& login)
{
    RegistryDataModule registry;
    return runCommand([&] {
        connect(registry, dataFolder, login);
        fb::Dataset& users = registry.Tbl_Kullanicilar;
        users.open();
        for (users.first(); !users.eof(); users.next())
            out() << users.fieldByName(QStringLiteral("KULLANICI_ADI")).asString() << "\t"
                  << passwordState(users.fieldByName(QStringLiteral("SIFRE"))) << Qt::endl;
    });
}
