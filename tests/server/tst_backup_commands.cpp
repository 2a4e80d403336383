/*
 * Drives the backup and restore commands of the main window's definitions menu after a real login,
 * and checks that the progress dialog's stop button ends a running job. logIn adds a company and a
 * user to the ProgramRun's folder and goes through LoginDialog, leaving the global mainWindow for
 * the test to use. During a restore, a zero-interval QTimer answers the modal file dialog from
 * inside the event loop that restore->trigger() runs. run.messages supplies the answer to the
 * yes/no question that follows.
 */
#include "admin/backup/company_backup.h"
#include "admin/service_progress_dialog.h"
#include "app/login_dialog.h"
#include "app/program_run.h"
#include "core/password_hash.h"
#include "support/private_server.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// Lets ConnectionKind values be stored in QTest data columns.
Q_DECLARE_METATYPE(ConnectionKind)

// "Veri Yedekle" and "Yedekten Geri Yükle" under "Tanımlar", on the company logged in.
class TestBackupCommands : public QObject {
    Q_OBJECT

    static void logIn(ProgramRun& run)
    {
        run.folder.addCompany(QStringLiteral("KLINIK"));
        run.folder.addUser(QStringLiteral("ali"), core::hashPassword(QStringLiteral("Sifre1")));
        LoginDialog window(run.folder.path());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.findChild<QComboBox*>("companyCombo")->setEditText(QStringLiteral("KLINIK"));
        typeText(window.findChild<QLineEdit*>("userNameEdit"), QStringLiteral("ali"));
        typeText(window.findChild<QLineEdit*>("passwordEdit"), QStringLiteral("Sifre1"));
        QTest::mouseClick(window.findChild<QPushButton*>("okButton"), Qt::LeftButton);
        QVERIFY(mainWindow);
    }

    static QStringList backups(const ProgramRun& run)
    {
        // Backups land beside the databases as KLINIK_ followed by a suffix, so this pattern
        // counts only this company's backups.
        return QDir(run.folder.databases().localPath({})).entryList({QStringLiteral("KLINIK_*.fbk")}, QDir::Files);
    }

private slots:
    void initTestCase();
    void backupAndRestoreFromTheMenu_data();
    void backupAndRestoreFromTheMenu();
    void stopButtonStopsTheRun();
};

void TestBackupCommands::initTestCase()
{
    QVERIFY2(PrivateServer::shared().problem().isEmpty(), qPrintable(PrivateServer::shared().problem()));
}

void TestBackupCommands::backupAndRestoreFromTheMenu_data()
{
    QTest::addColumn<bool>("switchCompany");
    QTest::newRow("switched") << true;
    QTest::newRow("kept") << false;
}

void TestBackupCommands::backupAndRestoreFromTheMenu()
{
    QFETCH(bool, switchCompany);
    ProgramRun run;
    logIn(run);
    QMenu* menu = mainWindow->findChild<QMenu*>("definitionsMenu");
    QAction* backup = mainWindow->findChild<QAction*>("backupData");
    QAction* restore = mainWindow->findChild<QAction*>("restoreData");
    // Both actions must sit in the definitions menu itself, not just exist somewhere in the
    // window.
    QVERIFY(menu->actions().contains(backup) && menu->actions().contains(restore));

    backup->trigger();
    // One trigger makes exactly one backup file.
    QCOMPARE(backups(run).size(), 1);
    const QString file = run.folder.databases().localPath(backups(run).first());
    // The first message names the backup by its local path.
    QCOMPARE(run.messages.messages().value(0).text, QStringLiteral("Yedek alındı:\n%1").arg(file));

    // The file dialog picks the backup; then the question whether to use the restored file.
    QTimer picker;
    // Fires on every pass of the event loop and only acts once the active modal widget is a file
    // dialog. It then selects the backup and accepts, so the restore goes on with that file.
    connect(&picker, &QTimer::timeout, this, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            dialog->selectFile(file);
            QMetaObject::invokeMethod(dialog, &QDialog::accept);
        }
    });
    picker.start(0);
    // Set before the trigger, so the question about using the restored file gets this answer when
    // it comes.
    run.messages.answer(switchCompany);
    restore->trigger();
    // Stopped once restore returns, so it cannot act on dialogs after this point.
    picker.stop();
    // Three messages in all, the second reporting the backup as verified (doğrulandı).
    QCOMPARE(run.messages.messages().size(), 3);
    QVERIFY2(run.messages.messages().at(1).text.contains(QStringLiteral("doğrulandı")),
             qPrintable(run.messages.messages().at(1).text));
    const admin::CompanyRow row = admin::findCompany(
        run.folder.databases().folder(), {TestDatabases::user(), TestDatabases::password()}, QStringLiteral("KLINIK"));
    // The registry row moves off the original data path only when the answer was yes.
    QCOMPARE(row.dataYol != ProgramFolder::companyDataYol(), switchCompany);
    // The original company file stays on disk in both rows.
    QVERIFY(QFile::exists(run.folder.companyFile()));
}

void TestBackupCommands::stopButtonStopsTheRun()
{
    admin::ServiceProgressDialog dialog(QStringLiteral("Veri Yedekle"), QStringLiteral("Yedek alınıyor"), 2);
    auto* bar = dialog.findChild<QProgressBar*>("progressBar");
    QTimer clicker;
    connect(&clicker, &QTimer::timeout, this, [&] {
        // Clicks stop only once a line has moved the bar to 1, and stops itself first so it clicks
        // only once.
        if (dialog.isVisible() && bar->value() == 1) {
            clicker.stop();
            QTest::mouseClick(dialog.findChild<QPushButton*>("stopButton"), Qt::LeftButton);
        }
    });
    clicker.start(0);
    // The engine's lines move the bar; the job runs until it is told to stop.
    const bool finished = dialog.run([](const admin::ServiceWatch& watch) {
        watch.onLine(QStringLiteral("gbak:    writing data for table TANI"));
        watch.onLine(QStringLiteral("gbak:writing constraint INTEG_1"));
        // Yields in a loop on the stop flag, so the job can only end through the stop button.
        while (!watch.stopRequested())
            QThread::yieldCurrentThread();
        // Throwing ServiceStopped ends the job as stopped, and run then returns false.
        throw admin::ServiceStopped();
    });
    QVERIFY(!finished);
    // The bar keeps the value it had when stop was clicked.
    QCOMPARE(bar->value(), 1);
}

QTEST_MAIN(TestBackupCommands)
#include "tst_backup_commands.moc"
