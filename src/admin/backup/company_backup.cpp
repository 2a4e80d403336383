/*
 * Carries out company backup and restore on top of the service-manager calls, turning engine
 * failures into AdminError with Turkish reasons. findCompany and pointCompanyAt read and write the
 * company's registry row. backupCompany finds the company's database file through a real
 * connection and backs it up, removing a partial file on failure. restoreCompany looks for an
 * unused database name, restores into it, checks that the engine's report reached its end and
 * validates the result, discarding the new file on any failure. Only pointCompanyAt changes the
 * registry.
 */
#include "admin/backup/company_backup.h"

#include "admin/admin_error.h"
#include "admin/backup/backup_files.h"
#include "admin/company_database.h"
#include "core/data_paths.h"
#include "data/company_connection.h"
#include "data/fb/database.h"
#include "data/fb/error.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

#include <QFile>
#include <QFileInfo>

namespace admin {

namespace {

// At most this many names are tried: the base name, then base_2 up to base_100.
constexpr int kMostNames = 100;

// Turkish words for what the engine says when a backup or restore fails on the way.
QString reason(const fb::Error& error)
{
    const QString text = error.message();
    // The engine's message is matched by English phrases; the first match wins, and no match gives
    // an empty reason, which failure then leaves out.
    if (text.contains(QLatin1String("cannot open backup file")))
        return QStringLiteral("Yedek dosyası açılamadı: dosya ya da klasörü yok, erişim izni yok ya da disk dolu.");
    if (text.contains(QLatin1String("No space left"), Qt::CaseInsensitive))
        return QStringLiteral("Diskte yer kalmadı.");
    if (text.contains(QLatin1String("Permission denied"), Qt::CaseInsensitive))
        return QStringLiteral("Dosyaya ya da klasörüne erişim izni yok.");
    if (text.contains(QLatin1String("No such file or directory"), Qt::CaseInsensitive))
        return QStringLiteral("Dosya ya da klasör yok.");
    if (text.contains(QLatin1String("expected")) || text.contains(QLatin1String("unexpected end"))
        || text.contains(QLatin1String("corrupt")) || text.contains(QLatin1String("not a valid"))
        || text.contains(QLatin1String("wrong")) || text.contains(QLatin1String("unsupported")))
        return QStringLiteral("Yedek dosyası bozuk ya da bir veri yedeği değil.");
    return {};
}

AdminError failure(const QString& what, const fb::Error& error, const QString& outcome)
{
    const QString words = reason(error);
    // The text is the heading, the Turkish reason when there is one, the engine's own message and
    // the outcome, each on its own line.
    return AdminError(what + u'\n' + (words.isEmpty() ? QString() : words + u'\n') + error.message() + u'\n' + outcome);
}

void removeHalfBackup(const QString& backupFile)
{
    const QString local = localFileOf(backupFile);
    if (!local.isEmpty())
        QFile::remove(local);
}

QString companyFile(const QString& dataFolder, const DatabaseLogin& login, const QString& dataYol)
{
    fb::Database database;
    // The login carries no file; connectCompanyDatabase chooses it from the data folder and
    // DATA_YOL, and the database's file name after that is what gets backed up.
    logIn(database, login, {});
    data::connectCompanyDatabase(database, core::DataPaths(dataFolder), dataYol);
    return database.fileName();
}

// A name no company file of the folder has, in either case of its extension.
bool isFree(const core::DataPaths& paths, const QString& name, const DatabaseLogin& login)
{
    // A local folder is checked on disk; for a server folder each candidate path is tried through
    // the engine, and the name is free only if none of them opens.
    if (!paths.isServerPath())
        return !QFileInfo::exists(paths.companyDatabase(name));
    const QStringList candidates = paths.companyDatabaseCandidates(name);
    return std::none_of(candidates.begin(), candidates.end(),
                        [&](const QString& path) { return databaseOpens(path, login); });
}

// Takes away a restored file that is not to be used: through the engine where it opens,
// else as a local file.
void discardRestored(const QString& path, const DatabaseLogin& login)
{
    fb::Database database;
    logIn(database, login, path);
    try {
        // Dropping through the engine works for a server file too; if it fails, the connection is
        // closed before the local file is removed.
        database.drop();
        return;
    } catch (const fb::Error&) {
        database.disconnect();
    }
    const QString local = localFileOf(path);
    if (!local.isEmpty())
        QFile::remove(local);
}

void checkRestored(const QString& path, const DatabaseLogin& login)
{
    // Any line the validation reports as a fault fails the restore, and the lines are shown to the
    // user one per line.
    const QStringList faults = validateDatabase(path, login);
    if (!faults.isEmpty())
        throw AdminError(
            QStringLiteral("Geri yüklenen veri tabanı doğrulamadan geçmedi:\n%1\nFirma verileri değişmedi.")
                .arg(faults.join(u'\n')));
}

void restoreAndCheck(const QString& backupFile, const QString& path, const DatabaseLogin& login,
                     const ServiceWatch& watch)
{
    // A backup cut short restores what it holds without an error: only the missing last
    // line of the engine's report tells.
    bool finished = false;
    // The caller's watch is wrapped so the end marker is seen before onLine gets each line;
    // stopRequested passes through unchanged.
    const ServiceWatch watchEnd{[&](const QString& line) {
                                    finished = finished || line.contains(QLatin1String("finishing, closing"));
                                    if (watch.onLine)
                                        watch.onLine(line);
                                },
                                watch.stopRequested};
    try {
        restoreDatabase(backupFile, path, login, watchEnd);
        // Without the closing line the restored file is incomplete, so this AdminError fails the
        // restore and the catch-all below discards the file.
        if (!finished)
            throw AdminError(QStringLiteral("Yedekten geri yükleme yapılamadı:\nYedek dosyası eksik ya da bozuk; "
                                            "geri yükleme tamamlanmadı.\nFirma verileri değişmedi."));
        checkRestored(path, login);
    } catch (const fb::Error& e) {
        // A file another user made under this name in the meantime is theirs.
        if (!e.message().contains(QLatin1String("already exists")))
            discardRestored(path, login);
        throw failure(QStringLiteral("Yedekten geri yükleme yapılamadı:"), e,
                      QStringLiteral("Firma verileri değişmedi."));
    } catch (...) {
        // Reached by AdminError from the checks and by ServiceStopped; both get to the caller
        // unchanged once the new file is gone.
        discardRestored(path, login);
        throw;
    }
}

} // namespace

CompanyRow findCompany(const QString& dataFolder, const DatabaseLogin& login, const QString& code)
{
    fb::Database registry;
    logIn(registry, login, core::DataPaths(dataFolder).registryDatabase());
    registry.connect();
    fb::Transaction transaction(registry);
    fb::Statement query(registry, transaction,
                        QStringLiteral("SELECT ID, DATA_YOL FROM FIRMA_TANIM WHERE FIRMA_KODU = :FIRMA_KODU"));
    const std::vector<fb::Row> rows = query.fetchAll({fb::Value(code)});
    transaction.commit();
    if (rows.empty())
        throw AdminError(QStringLiteral("\"%1\" kodlu firma yok.").arg(code));
    // A NULL DATA_YOL is rejected, because backup and restore both need the database it names.
    if (rows.front().at(1).isNull())
        throw AdminError(QStringLiteral("\"%1\" kodlu firmanın veri tabanı yok.").arg(code));
    return {rows.front().at(0).asInteger(), code, rows.front().at(1).asString()};
}

QString backupTarget(const QString& dataFolder, const QString& code, const QDateTime& moment)
{
    const core::DataPaths paths(dataFolder);
    // The file name is joined to the data folder as the engine names it, so it may lie on a
    // server; callers go through localFileOf to reach it.
    return paths.dataFolder() + paths.separator() + backupFileName(code, moment);
}

void backupCompany(const QString& dataFolder, const DatabaseLogin& login, const CompanyRow& company,
                   const QString& backupFile, const ServiceWatch& watch)
{
    const QString outcome = QStringLiteral("Firma verileri değişmedi.");
    const QString local = localFileOf(backupFile);
    // An existing file is only detected where this machine can reach it, and it is never
    // overwritten.
    if (!local.isEmpty() && QFileInfo::exists(local))
        throw AdminError(QStringLiteral("Yedek dosyası zaten var; üzerine yazılmaz:\n%1").arg(backupFile));
    try {
        backupDatabase(companyFile(dataFolder, login, company.dataYol), backupFile, login, watch);
    } catch (const fb::Error& e) {
        // The partial file is removed before the error is rethrown, here for engine errors and
        // below for ServiceStopped and any other exception.
        removeHalfBackup(backupFile);
        throw failure(QStringLiteral("Yedek alınamadı:\n%1").arg(backupFile), e, outcome);
    } catch (...) {
        removeHalfBackup(backupFile);
        throw;
    }
}

RestoredDatabase restoreCompany(const QString& dataFolder, const DatabaseLogin& login, const QString& backupFile,
                                const QDateTime& moment, const ServiceWatch& watch)
{
    const core::DataPaths paths(dataFolder);
    const QString base = core::companyDatabaseName(moment);
    for (int attempt = 0; attempt < kMostNames; ++attempt) {
        const QString name = attempt == 0 ? base : QStringLiteral("%1_%2").arg(base).arg(attempt + 1);
        if (!isFree(paths, name, login))
            continue;
        const QString path = paths.newCompanyDatabase(name);
        // A failure here throws out of the loop: the next name is tried only when a name is taken,
        // not when restoring fails.
        restoreAndCheck(backupFile, path, login, watch);
        return {name, path};
    }
    throw AdminError(
        QStringLiteral("Veri klasöründe geri yüklenecek veri tabanı için boş bir ad bulunamadı: %1").arg(dataFolder));
}

void pointCompanyAt(const QString& dataFolder, const DatabaseLogin& login, qint64 companyId, const QString& dataYol)
{
    fb::Database registry;
    logIn(registry, login, core::DataPaths(dataFolder).registryDatabase());
    registry.connect();
    fb::Transaction transaction(registry);
    fb::Statement update(registry, transaction,
                         QStringLiteral("UPDATE FIRMA_TANIM SET DATA_YOL = :DATA_YOL WHERE ID = :ID"));
    // The commit happens only after exactly one row has changed.
    if (update.execute({fb::Value(dataYol), fb::Value::integer(companyId)}) != 1)
        throw AdminError(QStringLiteral("Firma kaydı bulunamadı; firma geri yüklenen veri tabanına bağlanmadı."));
    transaction.commit();
}

} // namespace admin
