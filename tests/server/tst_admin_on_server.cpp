/*
 * Runs the orvek-admin tool as a child process against a data folder reached through the shared
 * private server. It then checks the settings the tool wrote, the companies and users it lists,
 * its error texts, a login through LoginDialog, printing, and backup and restore. initTestCase
 * runs init once, and most later slots rely on what it left: the settings file under program(),
 * the company KLINIK, the user ayse and one company file in localData().
 * commandsTakeTheLoginFromTheSettingsFile also adds company IKI to that same registry, so later
 * listings run with it present.
 */
#include "app/login_dialog.h"
#include "app/program_run.h"
#include "core/program_settings.h"
#include "support/private_server.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

// The set-up tool and the login on a data folder that a Firebird server holds: nothing is
// touched as a local file, and the login is the one given, not a built-in one.
class TestAdminOnServer : public QObject {
    Q_OBJECT

    struct Run {
        // Exit code, standard output and standard error of one tool run, the two texts decoded as
        // UTF-8 so Turkish output can be compared directly.
        int exitCode;
        QString out;
        QString err;
    };

    // Starts orvek-admin from the test binary's own folder with the given arguments. It writes
    // input to standard input and closes the channel, so a password prompt reads that line and
    // then end of input. It then waits up to 120000 ms, two minutes.
    static Run admin(const QStringList& arguments, const QString& databasePassword, const QByteArray& input = {})
    {
        // The variable is always removed first, so a value in the runner's environment never
        // reaches the tool. A null password leaves it unset, and the tool must then take the login
        // from the settings file.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("ORVEK_DB_PASSWORD"));
        if (!databasePassword.isNull())
            environment.insert(QStringLiteral("ORVEK_DB_PASSWORD"), databasePassword);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/orvek-admin"), arguments);
        process.write(input);
        process.closeWriteChannel();
        // A timeout is not checked here; the caller only sees it through the exit code and the
        // output.
        process.waitForFinished(120000);
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    // program() holds the settings file that init writes.
    [[nodiscard]] QString program() const { return m_dir.filePath(QStringLiteral("program")); }
    // The data folder as this machine sees it; files are checked through this path.
    [[nodiscard]] QString localData() const { return m_dir.filePath(QStringLiteral("data")); }
    // The same folder as the server names it; only this path is given to the tool.
    [[nodiscard]] QString serverData() const { return PrivateServer::shared().remotePath(localData()); }
    [[nodiscard]] QStringList withProgram(QStringList arguments) const
    {
        // The list is taken by value, so appending --program-dir leaves the caller's list as it
        // was.
        return arguments << QStringLiteral("--program-dir") << program();
    }

    // Holds the program and data folders for all slots and is removed with its contents when the
    // test object goes.
    QTemporaryDir m_dir;

private slots:
    void initTestCase();
    void initWritesTheLoginItWasGiven();
    void commandsTakeTheLoginFromTheSettingsFile_data();
    void commandsTakeTheLoginFromTheSettingsFile();
    void wrongPasswordIsToldInTurkish();
    void missingServerFolderIsNamed();
    void userLogsInToTheCompanyInitMade();
    void printFindsTheCompanyWhateverItsExtensionCase();
    void backupAndRestoreOnTheServer();
};

void TestAdminOnServer::initTestCase()
{
    // Stops the whole run with the server's own problem text when the shared server is not usable.
    QVERIFY2(PrivateServer::shared().problem().isEmpty(), qPrintable(PrivateServer::shared().problem()));
    // The data folder must exist before init, because init on a missing server folder fails (see
    // missingServerFolderIsNamed).
    QVERIFY(QDir().mkpath(localData()));
    // --db-user together with the password from the environment is the login init must store. The
    // standard input line becomes ayse's first password, which userLogsInToTheCompanyInitMade
    // later types.
    const Run init = admin(withProgram({"init", "--data", serverData(), "--company", "KLINIK", "--title", "Şifa",
                                        "--user", "ayse", "--db-user", PrivateServer::user(), "--demo"}),
                           PrivateServer::shared().password(), "ilk-şifre\n");
    QVERIFY2(init.exitCode == 0, qPrintable(init.err + init.out));
    // Init must also write nothing to standard error, so a warning fails the setup too.
    QVERIFY2(init.err.isEmpty(), qPrintable(init.err));
}

void TestAdminOnServer::initWritesTheLoginItWasGiven()
{
    const core::DatabaseSettings settings(program());
    QCOMPARE(settings.dataFolder(), serverData());
    QCOMPARE(settings.databaseUser(), PrivateServer::user());
    QCOMPARE(settings.databasePassword(), PrivateServer::shared().password());
    // The server made the blank database in a folder init made for it, and a company file.
    QVERIFY(QFile::exists(localData() + QStringLiteral("/Bos_Data/DATA.FDB")));
    // Exactly one file matching 20*.FDB means init made one company file for KLINIK.
    QCOMPARE(QDir(localData()).entryList({QStringLiteral("20*.FDB")}, QDir::Files).size(), 1);
}

void TestAdminOnServer::commandsTakeTheLoginFromTheSettingsFile_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");
    const QString data = serverData();
    // No row passes a database user or password. expected is a fragment of standard output, with
    // columns separated by tabs as the tool prints them.
    QTest::newRow("company list") << QStringList{"company", "list", "--data", data} << "KLINIK\tŞifa";
    QTest::newRow("company add") << QStringList{"company", "add", "--data", data, "--code", "IKI", "--title", "İki"}
                                 << "Firma kaydedildi: IKI";
    QTest::newRow("user list") << QStringList{"user", "list", "--data", data} << "ayse\tşifreli";
}

void TestAdminOnServer::commandsTakeTheLoginFromTheSettingsFile()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    // A null password keeps ORVEK_DB_PASSWORD out of the environment, so these commands can only
    // log in with what the settings file holds.
    const Run run = admin(withProgram(arguments), QString());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY2(run.out.contains(expected), qPrintable(run.out));
}

void TestAdminOnServer::wrongPasswordIsToldInTurkish()
{
    // A password given in the environment is used instead of the stored one. The server refuses
    // it, so the tool must exit with 1 and print the Turkish refusal.
    const Run run = admin(withProgram({"company", "list", "--data", serverData()}), QStringLiteral("yanlis"));
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("kullanıcı adını ya da şifreyi kabul etmedi")), qPrintable(run.err));
}

void TestAdminOnServer::missingServerFolderIsNamed()
{
    // A separate program folder, so the failed init can be checked for writing no settings file
    // while the main one stays untouched.
    QTemporaryDir program;
    // yok/veri does not exist under the temporary folder. The error must name it by its local path
    // even though the tool was given the server path.
    const QString missing = m_dir.filePath(QStringLiteral("yok/veri"));
    const Run run = admin({"init", "--data", PrivateServer::shared().remotePath(missing), "--company", "K", "--title",
                           "T", "--user", "u", "--program-dir", program.path()},
                          PrivateServer::shared().password(), "s\n");
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("Sunucuda \"%1\" klasörü yok").arg(missing)), qPrintable(run.err));
    // A failed init leaves no settings file behind.
    QVERIFY(!QFile::exists(core::DatabaseSettings(program.path()).filePath()));
}

void TestAdminOnServer::userLogsInToTheCompanyInitMade()
{
    // run.messages records every message the login shows. The dialog reads its settings from
    // program(), where init stored the database login.
    ProgramRun run;
    LoginDialog window(program());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.findChild<QComboBox*>("companyCombo")->setEditText(QStringLiteral("KLINIK"));
    typeText(window.findChild<QLineEdit*>("userNameEdit"), QStringLiteral("ayse"));
    // The password ayse was given on init's standard input.
    typeText(window.findChild<QLineEdit*>("passwordEdit"), QStringLiteral("ilk-şifre"));
    QTest::mouseClick(window.findChild<QPushButton*>("okButton"), Qt::LeftButton);
    QVERIFY2(run.messages.messages().isEmpty(), qPrintable(run.messages.messages().value(0).text));
    QVERIFY(mainWindow);
    // The opened company database's name starts with the server path, so the connection went
    // through the server and not to a local file.
    QVERIFY(invoiceDataModule->Database.fileName().startsWith(serverData()));
}

void TestAdminOnServer::printFindsTheCompanyWhateverItsExtensionCase()
{
    const QStringList companies = QDir(localData()).entryList({QStringLiteral("20*.FDB")}, QDir::Files);
    QVERIFY(!companies.isEmpty());
    const QString created = QDir(localData()).filePath(companies.first());
    // chopped(4) drops .FDB and the file becomes .Fdb; print must still find KLINIK's file under
    // the changed extension case.
    QVERIFY(QFile::rename(created, created.chopped(4) + QStringLiteral(".Fdb")));
    const QString pdf = m_dir.filePath(QStringLiteral("fatura.pdf"));
    // Prints invoice 1 of KLINIK to a PDF; passing needs exit code 0 and a non-empty file.
    const Run run =
        admin(withProgram({"print", "--company", "KLINIK", "--id", "1", "--format", "pdf", "--out", pdf}), QString());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY(QFileInfo(pdf).size() > 0);
}

// The backup is a file on the server; the restore makes a new company file there.
void TestAdminOnServer::backupAndRestoreOnTheServer()
{
    // The backup is written inside the data folder and its size is checked afterwards through this
    // local path.
    const QString backup = QDir(localData()).filePath(QStringLiteral("KLINIK.fbk"));
    const Run made =
        admin(withProgram({"backup", "--data", serverData(), "--company", "KLINIK", "--out", backup}), QString());
    QVERIFY2(made.exitCode == 0, qPrintable(made.err));
    QVERIFY(QFileInfo(backup).size() > 0);
    // Snapshot of the files starting with 20, so the failed restore can be shown to add none.
    const QStringList before = QDir(localData()).entryList({QStringLiteral("20*")}, QDir::Files);

    // Appending .yok gives a backup that does not exist. The restore must exit with 1, report that
    // the backup could not be opened and leave the file list as it was.
    const Run missing = admin(withProgram({"restore", "--data", serverData(), "--company", "KLINIK", "--file",
                                           backup + QStringLiteral(".yok")}),
                              QString());
    QCOMPARE(missing.exitCode, 1);
    QVERIFY2(missing.err.contains(QStringLiteral("Yedek dosyası açılamadı")), qPrintable(missing.err));
    QCOMPARE(QDir(localData()).entryList({QStringLiteral("20*")}, QDir::Files), before);

    // --switch points KLINIK at the restored file.
    const Run restored =
        admin(withProgram({"restore", "--data", serverData(), "--company", "KLINIK", "--file", backup, "--switch"}),
              QString());
    QVERIFY2(restored.exitCode == 0, qPrintable(restored.err));
    // The text after "(DATA_YOL): " up to the end of that line is the restored file's name.
    const QString name = restored.out.section(QStringLiteral("(DATA_YOL): "), 1).section(u'\n', 0, 0);
    QVERIFY2(!name.isEmpty(), qPrintable(restored.out));
    // Exactly one new file starting with 20 was made by the restore.
    QCOMPARE(QDir(localData()).entryList({QStringLiteral("20*")}, QDir::Files).size(), before.size() + 1);
    const Run list = admin(withProgram({"company", "list", "--data", serverData()}), QString());
    // KLINIK must now list the restored name as its third tab-separated column.
    QVERIFY2(list.out.contains(QStringLiteral("KLINIK\tŞifa\t%1").arg(name)), qPrintable(list.out));
}

QTEST_MAIN(TestAdminOnServer)
#include "tst_admin_on_server.moc"
