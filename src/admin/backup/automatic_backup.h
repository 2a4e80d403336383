#pragma once

#include "admin/backup/company_backup.h"

#include <QDateTime>
#include <optional>

namespace admin {

// What the backup at the program's end did, for the user; nullopt when it had nothing to do.
struct AutomaticBackupResult {
    QString backupFile;
    QStringList deleted;
};

// Backs the company up beside its databases unless a backup of it was made on the
// moment's day already, then deletes all but the newest `keep` of its backups. The
// folder must be one this machine can list: a local one or a server's on this machine;
// elsewhere AdminError says so. Failures leave the earlier backups as they were.
std::optional<AutomaticBackupResult> backUpOncePerDay(const QString& dataFolder, const DatabaseLogin& login,
                                                      const CompanyRow& company, int keep, const QDateTime& moment);

} // namespace admin
