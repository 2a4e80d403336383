/*
 * Runs the backup and restore commands. Each looks up the company first, calls the admin backup
 * services and prints the result. runAdminCommand turns admin::AdminError into CommandFailure, so
 * runCommand reports it like any other failure.
 */
#include "backup_command.h"

#include "command_failure.h"
#include "console.h"
#include "interruption.h"

#include "admin/admin_error.h"
#include "admin/backup/backup_files.h"
#include "admin/backup/company_backup.h"

#include <QDateTime>

namespace {

void backUp(const BackupOptions& options)
{
    const admin::CompanyRow company = admin::findCompany(options.dataFolder, options.login, options.company);
    // Registers the backup file for removal if a termination signal arrives while backupCompany
    // writes it. The file is unregistered when backUp returns or throws.
    const UnfinishedOutput unfinished(admin::localFileOf(options.file));
    admin::backupCompany(options.dataFolder, options.login, company, options.file, {});
    out() << "Yedek alındı: " << options.file << Qt::endl;
}

void restore(const BackupOptions& options)
{
    const admin::CompanyRow company = admin::findCompany(options.dataFolder, options.login, options.company);
    const admin::RestoredDatabase restored =
        admin::restoreCompany(options.dataFolder, options.login, options.file, QDateTime::currentDateTime(), {});
    out() << "Geri yüklenen veri tabanı: " << restored.path << Qt::endl;
    out() << "Veri tabanı adı (DATA_YOL): " << restored.name << Qt::endl;
    // Without --switch, the restored database is only reported and the company keeps its current
    // DATA_YOL.
    if (!options.switchCompany) {
        out() << "Firma eski veri tabanını kullanmaya devam ediyor; geçmek için --switch verin." << Qt::endl;
        return;
    }
    // Only the company's database name changes. The database it used before is left in place, and
    // its name is printed from the row read before the switch.
    admin::pointCompanyAt(options.dataFolder, options.login, company.id, restored.name);
    out() << "Firma " << company.code << " artık geri yüklenen veri tabanını kullanıyor; eski veri tabanı ("
          << company.dataYol << ") yerinde duruyor." << Qt::endl;
}

int runAdminCommand(const std::function<void()>& command)
{
    return runCommand([&] {
        try {
            command();
        } catch (const admin::AdminError& e) {
            throw CommandFailure{e.message()};
        }
    });
}

} // namespace

int runBackup(const BackupOptions& options)
{
    return runAdminCommand([&] { backUp(options); });
}

int runRestore(const BackupOptions& options)
{
    return runAdminCommand([&] { restore(options); });
}
