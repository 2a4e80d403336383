/*
 * Starts the program_end_child helper on a folder that holds one company and one user, and waits
 * until it prints "ready" at the given stage. It then sends the child a signal and requires a
 * normal exit with code 0. Afterwards it reads the company database and checks for the login
 * settings file to see what the child committed before exiting.
 */
#include "core/password_hash.h"
#include "core/program_settings.h"
#include "support/program_folder.h"
#include "support/second_connection.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <csignal>

// SIGTERM, SIGINT and SIGHUP close the program as its title bar would, whatever is open,
// and what it had posted is committed on the way out.
class TestProgramEnd : public QObject {
    Q_OBJECT

private slots:
    void endsInOrderOnASignal_data();
    void endsInOrderOnASignal();
};

void TestProgramEnd::endsInOrderOnASignal_data()
{
    QTest::addColumn<QString>("stage");
    QTest::addColumn<int>("signal");

    // The login row is the only one where the checks below expect an empty company field and no
    // login settings file.
    QTest::newRow("login window, SIGTERM") << "login" << SIGTERM;
    QTest::newRow("main window, SIGTERM") << "main" << SIGTERM;
    QTest::newRow("main window, SIGINT") << "main" << SIGINT;
    QTest::newRow("main window, SIGHUP") << "main" << SIGHUP;
    QTest::newRow("question over the main window, SIGTERM") << "modal" << SIGTERM;
}

void TestProgramEnd::endsInOrderOnASignal()
{
    QFETCH(QString, stage);
    QFETCH(int, signal);
    ProgramFolder folder;
    folder.addCompany(QStringLiteral("ABC"));
    folder.addUser(QStringLiteral("ali"), core::hashPassword(QStringLiteral("Sifre1")));
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/program_end_child"),
                  {folder.path(), stage});
    QByteArray said;
    // Output is added to said because each read returns only the bytes that arrived since the last
    // read, so a "ready" split across two reads is still found. The macro keeps the event loop
    // running while it polls for up to 120 seconds.
    QTRY_VERIFY_WITH_TIMEOUT((said += program.readAllStandardOutput()).contains("ready"), 120000);

    ::kill(pid_t(program.processId()), signal);

    // Only the exit itself has a 5-second limit, since the slow start-up was already waited out
    // above.
    QVERIFY(program.waitForFinished(5000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    SecondConnection company(folder.companyFile());
    const QString stored = company.scalar(QStringLiteral("SELECT UNVANI FROM CARI_KART WHERE CARI_KODU = 'SİNYAL'"));
    QCOMPARE(stored, stage == QLatin1String("login") ? QString() : QStringLiteral("Gönderilmeden önce kaydedildi"));
    QCOMPARE(QFile::exists(core::LoginSettings(folder.path()).filePath()), stage != QLatin1String("login"));
}

QTEST_GUILESS_MAIN(TestProgramEnd)
#include "tst_program_end.moc"
