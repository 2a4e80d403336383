/*
 * Connects the backup and restore menu commands and the end-of-program backup to the admin backup
 * layer, taking the data folder, the login and the logged-in company from the registry data
 * module. A manual backup runs in a progress dialog sized by the company's table count. A restore
 * asks for a backup file, restores it into a new database under the same kind of dialog, and then
 * asks the user whether the company should switch to it. The automatic backup runs only when the
 * program settings enable it, and its errors go through ui::guarded.
 */
#include "admin/backup_commands.h"

#include "admin/admin_error.h"
#include "admin/backup/automatic_backup.h"
#include "admin/backup/company_backup.h"
#include "admin/company_store.h"
#include "admin/service_progress_dialog.h"
#include "core/data_paths.h"
#include "core/program_settings.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/invoice_data_module.h"
#include "data/registry_data_module.h"
#include "ui/error_guard.h"
#include "ui/message_service.h"

#include <QFileDialog>
#include <QInputDialog>

namespace {

const QString kBackupTitle = QStringLiteral("Veri Yedekle");
const QString kRestoreTitle = QStringLiteral("Yedekten Geri Yükle");

admin::CompanyRow loggedInCompany()
{
    fb::Dataset& company = registryDataModule->Tbl_Firmalar;
    // The current row of the registry module's company table is the logged-in company; an inactive
    // table or no current row means nobody has logged in.
    if (!company.isActive() || company.currentRow() < 0)
        throw admin::AdminError(QStringLiteral("Giriş yapılmış bir firma yok."));
    return {company.fieldByName(QStringLiteral("ID")).value().asInteger(),
            company.fieldByName(QStringLiteral("FIRMA_KODU")).asString(),
            company.fieldByName(QStringLiteral("DATA_YOL")).asString()};
}

// The tables of the open company, for the progress bar: the engine reports each one's data.
int tableCount()
{
    fb::Database& database = invoiceDataModule->Database;
    fb::Transaction transaction(database);
    fb::Statement count(database, transaction,
                        QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS "
                                       "WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NULL"));
    // System tables and views are left out, since they hold no data for the engine to report;
    // COUNT(*) always yields one row, so front().front() is its value.
    const int tables = int(count.fetchAll({}).front().front().asInteger());
    transaction.commit();
    return tables;
}

// A local backup is picked from the disk; a server's only by its path on the server.
QString chooseBackup(QWidget* parent, const QString& dataFolder)
{
    const core::DataPaths paths(dataFolder);
    if (!paths.isServerPath())
        return QFileDialog::getOpenFileName(parent, kRestoreTitle, dataFolder,
                                            QStringLiteral("Yedek dosyaları (*.fbk);;Tüm dosyalar (*)"));
    const QString path =
        QInputDialog::getText(parent, kRestoreTitle, QStringLiteral("Sunucudaki yedek dosyasının yolu:"),
                              QLineEdit::Normal, paths.folderOnServer() + paths.separator())
            .trimmed();
    // The data folder's host prefix goes before the typed path: a data folder of "srv:/data" and
    // an input of "/data/x.fbk" give "srv:/data/x.fbk". An empty input or a cancelled dialog gives
    // an empty path.
    return path.isEmpty() ? QString() : paths.dataFolder().left(paths.dataFolder().indexOf(u':') + 1) + path;
}

void switchTo(QWidget* parent, const QString& dataFolder, const admin::CompanyRow& company,
              const admin::RestoredDatabase& restored)
{
    ui::MessageService& messages = ui::MessageService::instance();
    const bool use = messages.question(
        QStringLiteral("Yedek yeni bir veri tabanına geri yüklendi ve doğrulandı:\n%1\n\n\"%2\" firması bundan sonra "
                       "bu veri tabanını kullansın mı? Şimdiki veri tabanı dosyası silinmez.")
            .arg(restored.path, company.code),
        kRestoreTitle, ui::MessageIcon::Question, parent);
    // Declining leaves the registry untouched and the restored file in place.
    if (!use) {
        messages.information(QStringLiteral("Firma şimdiki veri tabanını kullanmaya devam ediyor. Geri yüklenen veri "
                                            "tabanı yerinde duruyor:\n%1")
                                 .arg(restored.path),
                             kRestoreTitle, parent);
        return;
    }
    // Only with the user's consent is the registry row repointed, using the restored database's
    // DATA_YOL name rather than its path.
    admin::pointCompanyAt(dataFolder, admin::databaseLogin(*registryDataModule), company.id, restored.name);
    messages.information(QStringLiteral("\"%1\" firması geri yüklenen veri tabanına bağlandı; programa yeniden "
                                        "girdiğinizde o kullanılır. Önceki veri tabanı (%2) yerinde duruyor.")
                             .arg(company.code, company.dataYol),
                         kRestoreTitle, parent);
}

} // namespace

void backUpLoggedInCompany(QWidget* parent)
{
    const QString dataFolder = admin::dataFolderOf(*registryDataModule);
    const admin::DatabaseLogin login = admin::databaseLogin(*registryDataModule);
    const admin::CompanyRow company = loggedInCompany();
    // The moment is taken once, so the dialog text and the written file carry the same name.
    const QString target = admin::backupTarget(dataFolder, company.code, QDateTime::currentDateTime());
    admin::ServiceProgressDialog progress(kBackupTitle, QStringLiteral("Yedek alınıyor:\n%1").arg(target), tableCount(),
                                          parent);
    // A false result is reported as a stopped backup, whose partial file backupCompany has already
    // removed.
    const bool done = progress.run(
        [&](const admin::ServiceWatch& watch) { admin::backupCompany(dataFolder, login, company, target, watch); });
    ui::MessageService::instance().information(
        done ? QStringLiteral("Yedek alındı:\n%1").arg(target)
             : QStringLiteral("Yedekleme durduruldu; yarım kalan yedek dosyası silindi."),
        kBackupTitle, parent);
}

void restoreLoggedInCompany(QWidget* parent)
{
    const QString dataFolder = admin::dataFolderOf(*registryDataModule);
    const admin::DatabaseLogin login = admin::databaseLogin(*registryDataModule);
    const admin::CompanyRow company = loggedInCompany();
    const QString backup = chooseBackup(parent, dataFolder);
    if (backup.isEmpty())
        return;
    admin::ServiceProgressDialog progress(
        kRestoreTitle, QStringLiteral("Yedek yeni bir veri tabanına geri yükleniyor:\n%1").arg(backup), tableCount(),
        parent);
    // Filled inside the callback, and read only when run reports that the restore finished.
    admin::RestoredDatabase restored;
    const bool done = progress.run([&](const admin::ServiceWatch& watch) {
        restored = admin::restoreCompany(dataFolder, login, backup, QDateTime::currentDateTime(), watch);
    });
    if (!done) {
        ui::MessageService::instance().information(
            QStringLiteral("Geri yükleme durduruldu; yarım kalan veri tabanı silindi. Firma verileri değişmedi."),
            kRestoreTitle, parent);
        return;
    }
    switchTo(parent, dataFolder, company, restored);
}

void backUpAtProgramEnd(const QString& programFolder)
{
    const core::AutomaticBackup settings = core::DatabaseSettings(programFolder).automaticBackup();
    // Nothing happens when automatic backup is switched off or no registry module exists.
    if (!settings.enabled || !registryDataModule)
        return;
    // Errors, including a missing login from loggedInCompany, are handed to ui::guarded with no
    // parent window, and the result is discarded.
    ui::guarded(nullptr, [&] {
        (void)admin::backUpOncePerDay(admin::dataFolderOf(*registryDataModule),
                                      admin::databaseLogin(*registryDataModule), loggedInCompany(), settings.keep,
                                      QDateTime::currentDateTime());
    });
}
