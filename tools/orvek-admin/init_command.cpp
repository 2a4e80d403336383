#include "init_command.h"

#include "command_failure.h"
#include "console.h"
#include "demo_data.h"
#include "interruption.h"

#include "core/data_paths.h"
#include "core/password_hash.h"
#include "core/program_settings.h"
#include "data/invoice_data_module.h"
#include "data/registry_data_module.h"
#include "data/schema_setup.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The values the database settings file starts with; the embedded engine ignores the
// password, a server checks it.
const QString kDatabaseUser = QStringLiteral("SYSDBA");
const QString kDatabasePassword = QStringLiteral("sandpiper");

void createIfMissing(const QString& path, const QString& schema, const QString& what)
{
    if (QFileInfo::exists(path)) {
        out() << what << " zaten var, olduğu gibi kullanılıyor: " << path << Qt::endl;
        return;
    }
    const UnfinishedOutput unfinished(path);
    fb::Database database;
    database.setLogin(kDatabaseUser, kDatabasePassword);
    database.setFileName(path);
    data::createDatabase(database, schema);
    out() << what << " oluşturuldu: " << path << Qt::endl;
}

// Every company database is a copy of the blank one: a file that is not a database
// must stop the set-up here, not at the first login.
void checkOpens(const QString& path)
{
    fb::Database database;
    database.setLogin(kDatabaseUser, kDatabasePassword);
    database.setFileName(path);
    database.connect();
}

void seedDefinitions(const QString& blankPath)
{
    InvoiceDataModule module;
    module.setLogin(kDatabaseUser, kDatabasePassword);
    module.Database.setFileName(blankPath);
    module.Database.connect();
    module.Tbl_Tanimlar.open();
    if (!module.Tbl_Tanimlar.isEmpty())
        return;
    module.Tbl_Tanimlar.edit();
    module.Tbl_Tanimlar.fieldByName("FATURA_NO").setInteger(1);
    module.Tbl_Tanimlar.post();
    module.Transaction.commit();
}

void copyCompanyDatabase(const core::DataPaths& paths, const QString& target)
{
    const QString blank = paths.blankDatabase();
    if (!QFile::copy(blank, target))
        throw CommandFailure{QStringLiteral("Boş veri tabanı kopyalanamadı: %1 -> %2").arg(blank, target)};
    out() << "Şirket veri tabanı oluşturuldu: " << target << Qt::endl;
}

void checkCanCopy(const core::DataPaths& paths, const QString& target)
{
    if (!QFileInfo::exists(paths.blankDatabase()))
        throw CommandFailure{QStringLiteral("Boş şirket veri tabanı bulunamadı: %1").arg(paths.blankDatabase())};
    if (QFileInfo::exists(target))
        throw CommandFailure{QStringLiteral("Şirket veri tabanı zaten var, üzerine yazılmaz: %1").arg(target)};
}

QString firstUserPassword()
{
    const QString piped = readPipedLine();
    if (!piped.isEmpty())
        return piped;
    const QString generated = core::generatePassword();
    out() << "İlk kullanıcının şifresi (bir kez gösterilir): " << generated << Qt::endl;
    return generated;
}

void registerCompanyAndUser(const QString& registryPath, const InitOptions& options, const QString& dataYol)
{
    RegistryDataModule module;
    module.setLogin(kDatabaseUser, kDatabasePassword);
    module.Database.setFileName(registryPath);
    module.Database.connect();
    module.Tbl_Firma_Tanim.open();
    module.Tbl_Firma_Tanim.append();
    module.Tbl_Firma_Tanim.fieldByName("FIRMA_KODU").setString(options.companyCode);
    module.Tbl_Firma_Tanim.fieldByName("UNVANI").setString(options.companyTitle);
    module.Tbl_Firma_Tanim.fieldByName("DATA_YOL").setString(dataYol);
    module.Tbl_Firma_Tanim.post();
    module.Tbl_Kullanici.open();
    if (!module.Tbl_Kullanici.locate(QStringLiteral("KULLANICI_ADI"), fb::Value(options.userName))) {
        module.Tbl_Kullanici.append();
        module.Tbl_Kullanici.fieldByName("KULLANICI_ADI").setString(options.userName);
        module.Tbl_Kullanici.fieldByName("SIFRE").setString(core::hashPassword(firstUserPassword()));
        module.Tbl_Kullanici.post();
    } else {
        out() << "Kullanıcı zaten var, şifresi değiştirilmedi: " << options.userName << Qt::endl;
    }
    module.Transaction.commit();
    out() << "Şirket kaydedildi: " << options.companyCode << " (" << dataYol << ")" << Qt::endl;
}

void addDemo(const core::DataPaths& paths, const QString& dataYol)
{
    InvoiceDataModule module;
    module.setLogin(kDatabaseUser, kDatabasePassword);
    module.Database.setFileName(paths.companyDatabase(dataYol));
    module.Database.connect();
    addDemoData(module);
    out() << "Örnek müşteriler, hizmetler, tanılar ve bir fatura eklendi." << Qt::endl;
}

void writeSettings(const InitOptions& options)
{
    core::DatabaseSettings settings(options.programFolder);
    if (QFileInfo::exists(settings.filePath())) {
        out() << "Ayar dosyası zaten var, değiştirilmedi: " << settings.filePath() << Qt::endl;
        if (settings.dataFolder() != options.dataFolder)
            out() << "Dikkat: dosyadaki veri klasörü farklı (" << settings.dataFolder() << ")." << Qt::endl;
        return;
    }
    if (!QDir().mkpath(QFileInfo(settings.filePath()).absolutePath()))
        throw CommandFailure{
            QStringLiteral("Klasör oluşturulamadı: %1").arg(QFileInfo(settings.filePath()).absolutePath())};
    settings.writeDataFolder(options.dataFolder);
    settings.writeDatabaseLogin(kDatabaseUser, kDatabasePassword);
    out() << "Ayar dosyası yazıldı: " << settings.filePath() << Qt::endl;
}

void run(const InitOptions& options)
{
    const core::DataPaths paths(options.dataFolder);
    if (!paths.isServerPath() && !QDir().mkpath(options.dataFolder + QStringLiteral("/Bos_Data")))
        throw CommandFailure{QStringLiteral("Veri klasörü oluşturulamadı: %1").arg(options.dataFolder)};
    createIfMissing(paths.registryDatabase(), data::registrySchema(), QStringLiteral("Kayıt veri tabanı"));
    if (QFileInfo::exists(paths.blankDatabase())) {
        checkOpens(paths.blankDatabase());
    } else {
        // A blank database without its definitions row would be copied into every company.
        const UnfinishedOutput unfinished(paths.blankDatabase());
        createIfMissing(paths.blankDatabase(), data::companySchema(), QStringLiteral("Boş şirket veri tabanı"));
        seedDefinitions(paths.blankDatabase());
    }
    const QString dataYol = core::companyDatabaseName(QDateTime::currentDateTime());
    const QString companyFile = paths.newCompanyDatabase(dataYol);
    checkCanCopy(paths, companyFile);
    {
        // A company file the registry does not name is of no use: it goes if the tool is stopped.
        const UnfinishedOutput unfinished(companyFile);
        copyCompanyDatabase(paths, companyFile);
        registerCompanyAndUser(paths.registryDatabase(), options, dataYol);
    }
    if (options.demo)
        addDemo(paths, dataYol);
    writeSettings(options);
}

} // namespace

int runInit(const InitOptions& options)
{
    return runCommand([&] { run(options); });
}

int runSettings(const InitOptions& options)
{
    return runCommand([&] { writeSettings(options); });
}
