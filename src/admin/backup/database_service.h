#pragma once

#include "admin/company_database.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace admin {

// Watches a running service action: every line of its verbose output goes to onLine, and
// the action stops between two lines once stopRequested says so.
struct ServiceWatch {
    std::function<void(const QString& line)> onLine;
    std::function<bool()> stopRequested;
};

// The user stopped the action before it ended.
class ServiceStopped : public std::runtime_error {
public:
    ServiceStopped()
        : std::runtime_error("stopped")
    {
    }
};

// Backup, restore and validation run by the engine's service manager, the embedded
// engine's for a local path and the server's for "host:path". File names are the
// engine's: on a server, paths on that server. Engine failures throw fb::Error.
void backupDatabase(const QString& database, const QString& backupFile, const DatabaseLogin& login,
                    const ServiceWatch& watch);
// Restores into a new file only: the engine refuses a file that is already there.
void restoreDatabase(const QString& backupFile, const QString& database, const DatabaseLogin& login,
                     const ServiceWatch& watch);
// Checks every table and index of the database; returns the lines that report a fault.
[[nodiscard]] QStringList validateDatabase(const QString& database, const DatabaseLogin& login);

} // namespace admin
