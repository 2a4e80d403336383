#include "init_command.h"

#include "command_failure.h"
#include "console.h"
#include "demo_data.h"
#include "interruption.h"

#include "admin/admin_error.h"
#include "admin/company_database.h"
#include "admin/company_store.h"
#include "core/data_paths.h"
#include "core/password_hash.h"
#include "core/program_settings.h"
#include "data/company_connection.h"
#include "data/fb/error.h"
#include "data/invoice_data_module.h"
#include "data/registry_data_module.h"
#include "data/schema_setup.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <optional>

#include <unistd.h>

namespace {

// A server's files cannot be looked at from here: a file is there when the engine opens it.
bool databaseExists(const core::DataPaths& paths, const QString& path, const admin::DatabaseLogin& login)
{
    if (!paths.isServerPath())
        return QFileInfo::exists(path);
    return admin::databaseOpens(path, login);
}

void createIfMissing(const core::DataPaths& paths, const QString& path, const QString& schema, const QString& what,
                     const admin::DatabaseLogin& login)
{
    if (databaseExists(paths, path, login)) {
        out() << what << " zaten var, olduğu gibi kullanılıyor: " << path << Qt::endl;
        return;
    }
    // A file on a server is beyond the reach of the clean-up after a signal.
    std::optional<UnfinishedOutput> unfinished;
    if (!paths.isServerPath())
        unfinished.emplace(path);
    fb::Database database;
    admin::logIn(database, login, path);
    try {
        data::createDatabase(database, schema);
    } catch (const fb::Error& e) {
        if (!paths.isServerPath())
            throw;
        if (const std::optional<QString> problem = admin::serverFolderProblem(e, path))
            throw CommandFailure{*problem};
        throw;
    }
    out() << what << " oluşturuldu: " << path << Qt::endl;
}

// Every company database is made from the blank one: a file that is not a database
// must stop the set-up here, not at the first login.
void checkOpens(const QString& path, const admin::DatabaseLogin& login)
{
    fb::Database database;
    admin::logIn(database, login, path);
    database.connect();
}

void seedDefinitions(const QString& blankPath, const admin::DatabaseLogin& login)
{
    InvoiceDataModule module;
    module.setLogin(login.user, login.password);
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

bool isThisMachine(const QString& host)
{
    return host == QLatin1String("localhost") || host == QLatin1String("127.0.0.1") || host == QLatin1String("::1")
        || host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
}

// The server can make files but not folders. When it runs on this machine, Bos_Data is
// made here, owned like the data folder so that the server's user may write into it;
// anywhere else the engine's refusal names the folder to make.
void prepareServerFolders(const core::DataPaths& paths)
{
    const QFileInfo folder(paths.folderOnServer());
    if (!isThisMachine(paths.serverHost()) || !folder.isDir())
        return;
    const QString blankFolder = QFileInfo(core::pathOnServer(paths.blankDatabase())).absolutePath();
    if (QFileInfo(blankFolder).isDir() || !QDir().mkpath(blankFolder))
        return;
    if (::chown(QFile::encodeName(blankFolder).constData(), folder.ownerId(), folder.groupId()) != 0)
        out() << "Dikkat: " << blankFolder << " klasörünün sahibi değiştirilemedi." << Qt::endl;
}

void prepareFolders(const InitOptions& options, const core::DataPaths& paths)
{
    if (paths.isServerPath()) {
        prepareServerFolders(paths);
        return;
    }
    if (!QDir().mkpath(options.dataFolder + QStringLiteral("/Bos_Data")))
        throw CommandFailure{QStringLiteral("Veri klasörü oluşturulamadı: %1").arg(options.dataFolder)};
}

void prepareBlank(const core::DataPaths& paths, const admin::DatabaseLogin& login)
{
    if (databaseExists(paths, paths.blankDatabase(), login)) {
        checkOpens(paths.blankDatabase(), login);
        return;
    }
    // A blank database without its definitions row would be copied into every company.
    std::optional<UnfinishedOutput> unfinished;
    if (!paths.isServerPath())
        unfinished.emplace(paths.blankDatabase());
    createIfMissing(paths, paths.blankDatabase(), data::companySchema(), QStringLiteral("Boş şirket veri tabanı"),
                    login);
    seedDefinitions(paths.blankDatabase(), login);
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

// The first company is made as the company window makes one: its own database from the
// blank one, named in DATA_YOL, committed with the row. The first user's password is asked
// for before, so that a stop while waiting for it leaves no company behind.
QString registerCompanyAndUser(const QString& registryPath, const InitOptions& options)
{
    RegistryDataModule module;
    module.setLogin(options.login.user, options.login.password);
    module.Database.setFileName(registryPath);
    module.Database.connect();
    module.Tbl_Kullanici.open();
    const bool newUser = !module.Tbl_Kullanici.locate(QStringLiteral("KULLANICI_ADI"), fb::Value(options.userName));
    const QString password = newUser ? firstUserPassword() : QString();
    module.Tbl_Firma_Tanim.open();
    module.Tbl_Firma_Tanim.append();
    module.Tbl_Firma_Tanim.fieldByName("FIRMA_KODU").setString(options.companyCode);
    module.Tbl_Firma_Tanim.fieldByName("UNVANI").setString(options.companyTitle);
    // The registry commits as the module goes: a failure must leave no half-made row.
    try {
        admin::storeNewCompany(module, QDateTime::currentDateTime());
    } catch (const admin::AdminError& e) {
        module.Transaction.rollback();
        throw CommandFailure{e.message()};
    } catch (...) {
        module.Transaction.rollback();
        throw;
    }
    const QString dataYol = module.Tbl_Firma_Tanim.fieldByName("DATA_YOL").asString();
    out() << "Şirket veri tabanı oluşturuldu: " << core::DataPaths(options.dataFolder).newCompanyDatabase(dataYol)
          << Qt::endl;
    if (newUser) {
        module.Tbl_Kullanici.append();
        module.Tbl_Kullanici.fieldByName("KULLANICI_ADI").setString(options.userName);
        module.Tbl_Kullanici.fieldByName("SIFRE").setString(core::hashPassword(password));
        module.Tbl_Kullanici.post();
    } else {
        out() << "Kullanıcı zaten var, şifresi değiştirilmedi: " << options.userName << Qt::endl;
    }
    module.Transaction.commit();
    out() << "Şirket kaydedildi: " << options.companyCode << " (" << dataYol << ")" << Qt::endl;
    return dataYol;
}

void addDemo(const core::DataPaths& paths, const QString& dataYol, const admin::DatabaseLogin& login)
{
    InvoiceDataModule module;
    module.setLogin(login.user, login.password);
    data::connectCompanyDatabase(module.Database, paths, dataYol);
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
    settings.writeDatabaseLogin(options.login.user, options.login.password);
    out() << "Ayar dosyası yazıldı: " << settings.filePath() << Qt::endl;
}

void run(const InitOptions& options)
{
    const core::DataPaths paths(options.dataFolder);
    prepareFolders(options, paths);
    createIfMissing(paths, paths.registryDatabase(), data::registrySchema(), QStringLiteral("Kayıt veri tabanı"),
                    options.login);
    prepareBlank(paths, options.login);
    out() << "Boş şirket veri tabanı hazır: " << paths.blankDatabase() << Qt::endl;
    const QString dataYol = registerCompanyAndUser(paths.registryDatabase(), options);
    if (options.demo)
        addDemo(paths, dataYol, options.login);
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
