#pragma once

#include "admin/company_database.h"

#include <QString>

struct BackupOptions {
    QString dataFolder;
    admin::DatabaseLogin login;
    QString company;
    // backup: the file to write; restore: the backup to read. On a server data folder a
    // path on the server.
    QString file;
    bool switchCompany = false;
};

// Backs the company up into the file through the engine's services.
int runBackup(const BackupOptions& options);
// Restores the backup into a new database of the data folder, validates it and prints its
// name; with switchCompany the company is pointed at it, its old file kept.
int runRestore(const BackupOptions& options);
