/*
 * Makes at most one automatic backup of a company per calendar day and then prunes the old ones.
 * The local folder is listed, and the company's backups are recognised by the moment in their
 * names. If none falls on the given day, a new backup is written beside the databases. The oldest
 * files are then removed until `keep` remain.
 */
#include "admin/backup/automatic_backup.h"

#include "admin/admin_error.h"
#include "admin/backup/backup_files.h"

#include <QDir>

namespace admin {

namespace {

QStringList backupsIn(const QDir& folder, const QString& code)
{
    return backupsOf(code, folder.entryList(QDir::Files));
}

bool madeOn(const QStringList& backups, const QString& code, const QDate& day)
{
    return std::any_of(backups.begin(), backups.end(),
                       [&](const QString& name) { return backupMoment(code, name).date() == day; });
}

} // namespace

std::optional<AutomaticBackupResult> backUpOncePerDay(const QString& dataFolder, const DatabaseLogin& login,
                                                      const CompanyRow& company, int keep, const QDateTime& moment)
{
    const QString local = localFileOf(dataFolder);
    if (local.isEmpty())
        throw AdminError(QStringLiteral("Otomatik yedek alınamadı: veri klasörü başka bir bilgisayardaki sunucuda "
                                        "(%1); eski yedekler buradan görülemez. Yedeği \"Veri Yedekle\" ile alın.")
                             .arg(dataFolder));
    const QDir folder(local);
    if (madeOn(backupsIn(folder, company.code), company.code, moment.date()))
        return std::nullopt;
    AutomaticBackupResult result{backupTarget(dataFolder, company.code, moment), {}};
    backupCompany(dataFolder, login, company, result.backupFile, {});
    QStringList backups = backupsIn(folder, company.code);
    // A keep of zero or less still leaves one backup, the new one; the list is oldest first, so
    // takeFirst drops the oldest.
    while (backups.size() > qMax(keep, 1)) {
        const QString oldest = backups.takeFirst();
        // A file that cannot be removed stays and is not reported as deleted.
        if (QFile::remove(folder.filePath(oldest)))
            result.deleted << oldest;
    }
    return result;
}

} // namespace admin
