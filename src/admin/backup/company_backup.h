#pragma once

#include "admin/backup/database_service.h"
#include "admin/company_database.h"

#include <QDateTime>
#include <QString>

namespace admin {

// A company's registry row: its key and the database its DATA_YOL names.
struct CompanyRow {
    qint64 id = 0;
    QString code;
    QString dataYol;
};

// The first company of that code, as the login takes it; AdminError when there is none.
[[nodiscard]] CompanyRow findCompany(const QString& dataFolder, const DatabaseLogin& login, const QString& code);

// Where a backup of the company made at the moment goes: beside the databases of the data
// folder, as the engine names the file.
[[nodiscard]] QString backupTarget(const QString& dataFolder, const QString& code, const QDateTime& moment);

// Backs the company's database up into the file while others may go on working in it. On
// a failure or a stop no half-written backup is left where this machine can reach it.
// Failures throw AdminError in Turkish; a stop throws ServiceStopped.
void backupCompany(const QString& dataFolder, const DatabaseLogin& login, const CompanyRow& company,
                   const QString& backupFile, const ServiceWatch& watch);

struct RestoredDatabase {
    QString name; // the DATA_YOL value that names it
    QString path; // as the engine names it
};

// Restores the backup into a new company database of the data folder (never over a file
// that is there), named like a new company's, and validates it. On any failure or a stop
// the new file goes again; the registry and the company's own file are never touched.
[[nodiscard]] RestoredDatabase restoreCompany(const QString& dataFolder, const DatabaseLogin& login,
                                              const QString& backupFile, const QDateTime& moment,
                                              const ServiceWatch& watch);

// Points the company's registry row at another database of the data folder; the file it
// named before stays where it is.
void pointCompanyAt(const QString& dataFolder, const DatabaseLogin& login, qint64 companyId, const QString& dataYol);

} // namespace admin
