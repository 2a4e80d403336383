#include "admin/company_database.h"

#include "admin/admin_error.h"
#include "core/data_paths.h"
#include "data/fb/database.h"
#include "data/fb/dataset.h"
#include "data/fb/error.h"
#include "data/fb/script.h"
#include "data/fb/transaction.h"
#include "data/schema_setup.h"
#include "data/table_statements.h"

#include <QFile>
#include <QFileInfo>

namespace admin {

namespace {

// Two companies in the same second, or leftovers of earlier ones: a handful of suffixes
// is far more than a clinic meets.
constexpr int kMostNames = 100;
constexpr qint64 kCopyBlock = 1 << 20;

const QString kDefinitions = QStringLiteral("SELECT * FROM TANIMLAR");

QString candidateName(const QString& base, int attempt)
{
    return attempt == 0 ? base : QStringLiteral("%1_%2").arg(base).arg(attempt + 1);
}

// The blank database's definitions rows, read through the engine.
struct DefinitionRows {
    QStringList columns;
    std::vector<fb::Row> rows;
};

DefinitionRows readDefinitions(const QString& path, const DatabaseLogin& login)
{
    fb::Database database;
    logIn(database, login, path);
    database.connect();
    fb::Transaction transaction(database);
    fb::Dataset definitions(QStringLiteral("Definitions"), transaction);
    definitions.setSql(fb::DatasetSql::readOnly(kDefinitions));
    definitions.open();
    DefinitionRows read;
    for (int i = 0; i < definitions.fieldCount(); ++i)
        read.columns << definitions.column(i).name;
    for (int row = 0; row < definitions.recordCount(); ++row)
        read.rows.push_back(definitions.rowValues(row));
    return read;
}

void requireDefinitions(const QString& path, const DatabaseLogin& login)
{
    if (readDefinitions(path, login).rows.empty())
        throw AdminError(
            QStringLiteral("Yeni şirket veri tabanında tanımlar kaydı yok; boş veri tabanı eksik: %1").arg(path));
}

// Opens the blank database for reading, or says plainly why it cannot be used.
void openBlank(QFile& blank)
{
    if (!QFileInfo::exists(blank.fileName()))
        throw AdminError(
            QStringLiteral("Boş şirket veri tabanı bulunamadı:\n%1\nFirma kaydedilmedi.").arg(blank.fileName()));
    if (!blank.open(QIODevice::ReadOnly))
        throw AdminError(QStringLiteral("Boş şirket veri tabanı okunamıyor:\n%1\n%2\nFirma kaydedilmedi.")
                             .arg(blank.fileName(), blank.errorString()));
}

// Creates the file only where none is: the check and the creation are one step of the
// file system, so a second program racing for the same name gets the next one.
QString claimFreeName(const core::DataPaths& paths, const QString& base, QFile& target)
{
    for (int attempt = 0; attempt < kMostNames; ++attempt) {
        const QString name = candidateName(base, attempt);
        // The login finds a company file whatever the case of its extension.
        if (QFileInfo::exists(paths.companyDatabase(name)))
            continue;
        target.setFileName(paths.newCompanyDatabase(name));
        if (target.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return name;
        if (!QFileInfo::exists(target.fileName()))
            throw AdminError(QStringLiteral("Veri klasörüne yazılamıyor:\n%1\n%2\nFirma kaydedilmedi.")
                                 .arg(target.fileName(), target.errorString()));
    }
    throw AdminError(QStringLiteral("Veri klasöründe yeni şirket veri tabanı için boş bir ad bulunamadı: %1")
                         .arg(paths.dataFolder()));
}

void copyInto(QFile& blank, QFile& target)
{
    while (!blank.atEnd()) {
        const QByteArray block = blank.read(kCopyBlock);
        if (block.isEmpty() && blank.error() != QFileDevice::NoError)
            throw AdminError(
                QStringLiteral("Boş şirket veri tabanı okunamadı:\n%1\n%2").arg(blank.fileName(), blank.errorString()));
        if (target.write(block) != block.size())
            throw AdminError(QStringLiteral("Şirket veri tabanı yazılamadı (disk dolu olabilir):\n%1\n%2")
                                 .arg(target.fileName(), target.errorString()));
    }
    if (!target.flush())
        throw AdminError(QStringLiteral("Şirket veri tabanı yazılamadı (disk dolu olabilir):\n%1\n%2")
                             .arg(target.fileName(), target.errorString()));
    target.close();
}

void checkOpens(const QString& path, const DatabaseLogin& login)
{
    try {
        requireDefinitions(path, login);
    } catch (const fb::Error& e) {
        throw AdminError(QStringLiteral("Yeni şirket veri tabanı açılamadı:\n%1\n%2").arg(path, e.message()));
    }
}

// A server's files cannot be copied from here: the engine makes the database from the
// schema the program carries, and the blank database's definitions row is copied in.
void fillFromBlank(const QString& path, const DatabaseLogin& login, const DefinitionRows& blank)
{
    fb::Database database;
    logIn(database, login, path);
    database.connect();
    fb::Transaction transaction(database);
    fb::Dataset definitions(QStringLiteral("Definitions"), transaction);
    definitions.setSql(data::tableStatements(QStringLiteral("TANIMLAR"), kDefinitions, blank.columns));
    definitions.open();
    for (const fb::Row& row : blank.rows) {
        definitions.append();
        for (int column = 0; column < blank.columns.size(); ++column)
            definitions.fieldByName(blank.columns.at(column)).setValue(row.at(size_t(column)));
        definitions.post();
    }
    transaction.commit();
}

// A file the engine made for a company that then failed: it goes again, so that nothing
// half-made is left for the next company to trip over.
void dropHalfMade(fb::Database& database)
{
    try {
        database.drop();
    } catch (const fb::Error&) {
        // The first failure is the one to report; the engine keeps the file if it must.
    }
}

QString createOnServer(const core::DataPaths& paths, const QString& base, const DatabaseLogin& login)
{
    DefinitionRows blank;
    try {
        blank = readDefinitions(paths.blankDatabase(), login);
    } catch (const fb::Error& e) {
        throw AdminError(QStringLiteral("Boş şirket veri tabanı açılamadı:\n%1\n%2\nFirma kaydedilmedi.")
                             .arg(paths.blankDatabase(), e.message()));
    }
    for (int attempt = 0; attempt < kMostNames; ++attempt) {
        const QString name = candidateName(base, attempt);
        const QString path = paths.newCompanyDatabase(name);
        fb::Database database;
        logIn(database, login, path);
        try {
            database.create();
        } catch (const fb::Error& e) {
            // The engine refuses to create over an existing file; anything else is a fault.
            if (databaseOpens(path, login))
                continue;
            if (const std::optional<QString> problem = serverFolderProblem(e, path))
                throw AdminError(*problem + QStringLiteral("\nFirma kaydedilmedi."));
            throw;
        }
        try {
            fb::runScript(database, data::companySchema());
            database.disconnect();
            fillFromBlank(path, login, blank);
        } catch (...) {
            dropHalfMade(database);
            throw;
        }
        return name;
    }
    throw AdminError(
        QStringLiteral("Sunucuda yeni şirket veri tabanı için boş bir ad bulunamadı: %1").arg(paths.dataFolder()));
}

} // namespace

std::optional<QString> serverFolderProblem(const fb::Error& error, const QString& serverPath)
{
    const QString file = core::pathOnServer(serverPath);
    const QString folder = file.left(qMax(file.lastIndexOf(u'/'), file.lastIndexOf(u'\\')));
    const QString fix = QStringLiteral("Klasörü sunucuda oluşturup sahibini firebird kullanıcısı yapın "
                                       "(sudo install -d -o firebird -g firebird \"%1\") ve yeniden deneyin.")
                            .arg(folder);
    if (error.message().contains(QLatin1String("No such file or directory")))
        return QStringLiteral("Sunucuda \"%1\" klasörü yok. %2").arg(folder, fix);
    if (error.message().contains(QLatin1String("Permission denied")))
        return QStringLiteral("Sunucudaki \"%1\" klasörüne firebird kullanıcısı yazamıyor. %2").arg(folder, fix);
    return std::nullopt;
}

CompanyDatabase::CompanyDatabase(QString name, QString path, bool onServer, DatabaseLogin login)
    : m_name(std::move(name))
    , m_path(std::move(path))
    , m_onServer(onServer)
    , m_login(std::move(login))
{
}

CompanyDatabase CompanyDatabase::create(const QString& dataFolder, const DatabaseLogin& login, const QDateTime& moment)
{
    const core::DataPaths paths(dataFolder);
    const QString base = core::companyDatabaseName(moment);
    if (paths.isServerPath()) {
        const QString name = createOnServer(paths, base, login);
        return CompanyDatabase(name, paths.newCompanyDatabase(name), true, login);
    }
    QFile blank(paths.blankDatabase());
    openBlank(blank);
    QFile target;
    const QString name = claimFreeName(paths, base, target);
    const CompanyDatabase created(name, target.fileName(), false, login);
    try {
        copyInto(blank, target);
        checkOpens(created.path(), login);
    } catch (...) {
        target.close();
        created.discard();
        throw;
    }
    return created;
}

void CompanyDatabase::discard() const
{
    if (!m_onServer) {
        QFile::remove(m_path);
        return;
    }
    // A server's file can only be dropped through the engine.
    fb::Database database;
    logIn(database, m_login, m_path);
    dropHalfMade(database);
}

void logIn(fb::Database& database, const DatabaseLogin& login, const QString& path)
{
    database.setLogin(login.user, login.password);
    database.setFileName(path);
}

bool databaseOpens(const QString& path, const DatabaseLogin& login)
{
    fb::Database database;
    logIn(database, login, path);
    try {
        database.connect();
        return true;
    } catch (const fb::Error&) {
        return false;
    }
}

} // namespace admin
