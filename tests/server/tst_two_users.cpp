/*
 * Checks concurrent use of one company database by two desks. It covers record locks and update
 * conflicts through fb::Dataset, a company made over one registry connection and then logged into,
 * removal of a half-made company database, and two OS processes drawing invoice numbers or adding
 * companies at once. The anonymous helpers create the Bos_Data/DATA.FDB template with one
 * definitions row, list the company files, and pass the server password to child processes through
 * ORVEK_DB_PASSWORD. The child programs two_desks_child and orvek-admin are started from the test
 * binary's own folder.
 */
#include "admin/company_database.h"
#include "admin/company_store.h"
#include "app/login_dialog.h"
#include "app/program_run.h"
#include "core/password_hash.h"
#include "data/fb/error.h"
#include "support/caught_error.h"
#include "support/company_fixture.h"
#include "support/private_server.h"
#include "support/second_connection.h"
#include "support/second_module.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

Q_DECLARE_METATYPE(ConnectionKind)

namespace {

// The blank company database that new companies are made from, with its definitions row.
void addBlankDatabase(const TestDatabases& databases)
{
    // The Bos_Data subfolder is made before the database file inside it is created.
    QVERIFY(QDir(databases.localPath({})).mkpath(QStringLiteral("Bos_Data")));
    const QString blank = databases.createCompany(QStringLiteral("Bos_Data/DATA.FDB"));
    SecondConnection definitions(blank, databases.loginPassword());
    // The single definitions row that new companies copy from the template.
    definitions.execute(QStringLiteral("INSERT INTO TANIMLAR (FATURA_NO, SERI) VALUES (0, 'A')"));
    definitions.commit();
}

QStringList companyFiles(const TestDatabases& databases)
{
    // Company databases are the files whose names start with 20.
    return QDir(databases.localPath({})).entryList({QStringLiteral("20*")}, QDir::Files);
}

QProcessEnvironment withServerPassword()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Keeps the rest of the runner's environment and adds only the password.
    environment.insert(QStringLiteral("ORVEK_DB_PASSWORD"), PrivateServer::shared().password());
    return environment;
}

QString childProgram(const char* name)
{
    return QCoreApplication::applicationDirPath() + u'/' + QLatin1String(name);
}

} // namespace

// Two reception desks on one company: each sees the other's work, and neither loses or
// overwrites it without a word. Through the embedded engine (two connections of one
// process) and through the private server (also two processes).
class TestTwoUsers : public QObject {
    Q_OBJECT

    static void kinds()
    {
        QTest::addColumn<ConnectionKind>("kind");
        QTest::newRow("embedded") << ConnectionKind::Embedded;
        QTest::newRow("server") << ConnectionKind::Server;
    }

private slots:
    void initTestCase();
    void heldRecordIsRefusedAtOnceKeepingTypedValues_data() { kinds(); }
    void heldRecordIsRefusedAtOnceKeepingTypedValues();
    void laterChangeNeverOverwritesUnseen_data() { kinds(); }
    void laterChangeNeverOverwritesUnseen();
    void companyMadeByOneIsLoggedIntoByTheOther_data() { kinds(); }
    void companyMadeByOneIsLoggedIntoByTheOther();
    void halfMadeCompanyDatabaseIsDropped();
    void twoDeskProcessesDrawDistinctNumbers();
    void twoProcessesAddCompaniesAtOnce();
};

void TestTwoUsers::initTestCase()
{
    QVERIFY2(PrivateServer::shared().problem().isEmpty(), qPrintable(PrivateServer::shared().problem()));
}

void TestTwoUsers::heldRecordIsRefusedAtOnceKeepingTypedValues()
{
    QFETCH(ConnectionKind, kind);
    CompanyFixture company(kind);
    SecondConnection(company.file(), company.databases.loginPassword())
        .execute(QStringLiteral("INSERT INTO CARI_KART (UNVANI) VALUES ('HASTA')"));
    fb::Dataset& customers = company.module.Tbl_Cari_Kart;
    customers.open();
    SecondConnection other(company.file(), company.databases.loginPassword());
    // other changes the row and keeps its transaction open, so the row stays held.
    other.execute(QStringLiteral("UPDATE CARI_KART SET ADRES_1 = 'Tutulan'"));

    customers.edit();
    customers.fieldByName(QStringLiteral("ADRES_1")).setString(QStringLiteral("Yazılan adres"));
    // post must fail at once rather than wait for the other desk's lock.
    const std::optional<fb::Error> error = caughtError([&] { customers.post(); });

    QVERIFY(error);
    QVERIFY2(error->message().contains(QStringLiteral("başka bir kullanıcı tarafından değiştiriliyor")),
             qPrintable(error->message()));
    // The dataset stays in Edit with the typed address, so nothing the user typed is lost.
    QCOMPARE(customers.state(), fb::DatasetState::Edit);
    QCOMPARE(customers.fieldByName(QStringLiteral("ADRES_1")).asString(), QStringLiteral("Yazılan adres"));
    // Once the other desk has committed, its change is shown first; the typed values stay
    // in the form and store on the next try.
    other.commit();
    // The first retry after the commit reports changedElsewhereMessage; the next post then stores
    // the typed value.
    const std::optional<fb::Error> changed = caughtError([&] { customers.post(); });
    QVERIFY(changed);
    QCOMPARE(changed->message(), fb::changedElsewhereMessage());
    QCOMPARE(customers.fieldByName(QStringLiteral("ADRES_1")).asString(), QStringLiteral("Yazılan adres"));
    customers.post();
    company.module.Transaction.commitRetaining();
    QCOMPARE(SecondConnection(company.file(), company.databases.loginPassword())
                 .scalar(QStringLiteral("SELECT ADRES_1 FROM CARI_KART")),
             QStringLiteral("Yazılan adres"));
}

void TestTwoUsers::laterChangeNeverOverwritesUnseen()
{
    QFETCH(ConnectionKind, kind);
    CompanyFixture company(kind);
    SecondConnection(company.file(), company.databases.loginPassword())
        .execute(QStringLiteral("INSERT INTO CARI_KART (UNVANI, ADRES_1) VALUES ('HASTA', 'Eski')"));
    SecondModule other(company.file(), company.databases.loginPassword());
    fb::Dataset& first = company.module.Tbl_Cari_Kart;
    fb::Dataset& second = other.module.Tbl_Cari_Kart;
    first.open();
    second.open();
    first.edit();
    first.fieldByName(QStringLiteral("ADRES_1")).setString(QStringLiteral("Birinci"));
    // first commits Birinci while second's open dataset still holds Eski.
    first.post();
    company.module.Transaction.commitRetaining();

    second.edit();
    second.fieldByName(QStringLiteral("ADRES_1")).setString(QStringLiteral("İkinci"));
    // second edited a stale copy of the row, so its post is refused instead of writing over
    // Birinci.
    const std::optional<fb::Error> error = caughtError([&] { second.post(); });
    QVERIFY(error);
    QCOMPARE(error->message(), fb::changedElsewhereMessage());
    // Committing second's transaction stores nothing, so Birinci remains.
    other.module.Transaction.commitRetaining();
    QCOMPARE(SecondConnection(company.file(), company.databases.loginPassword())
                 .scalar(QStringLiteral("SELECT ADRES_1 FROM CARI_KART")),
             QStringLiteral("Birinci"));
}

void TestTwoUsers::companyMadeByOneIsLoggedIntoByTheOther()
{
    QFETCH(ConnectionKind, kind);
    ProgramRun run(kind);
    addBlankDatabase(run.folder.databases());
    run.folder.addUser(QStringLiteral("ali"), core::hashPassword(QStringLiteral("Sifre1")));
    {
        // The first desk adds the company as the company window does.
        RegistryDataModule firstDesk;
        run.folder.databases().logIn(firstDesk.Database);
        firstDesk.setLogin(TestDatabases::user(), run.folder.databases().loginPassword());
        firstDesk.Database.setFileName(run.folder.registryFile());
        firstDesk.Database.connect();
        firstDesk.Tbl_Firma_Tanim.open();
        firstDesk.Tbl_Firma_Tanim.append();
        firstDesk.Tbl_Firma_Tanim.fieldByName(QStringLiteral("FIRMA_KODU")).setString(QStringLiteral("YENI"));
        // The moment 2026-05-06 07:08:09 gives the file 2026_07_08_09.FDB that the login must
        // open.
        admin::storeNewCompany(firstDesk, QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9)));
        firstDesk.Transaction.commit();
    }
    LoginDialog window(run.folder.path());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.findChild<QComboBox*>("companyCombo")->setEditText(QStringLiteral("YENI"));
    typeText(window.findChild<QLineEdit*>("userNameEdit"), QStringLiteral("ali"));
    typeText(window.findChild<QLineEdit*>("passwordEdit"), QStringLiteral("Sifre1"));
    QTest::mouseClick(window.findChild<QPushButton*>("okButton"), Qt::LeftButton);
    QVERIFY2(run.messages.messages().isEmpty(), qPrintable(run.messages.messages().value(0).text));
    QVERIFY(mainWindow);
    QCOMPARE(invoiceDataModule->Database.fileName(), run.folder.databases().path(QStringLiteral("2026_07_08_09.FDB")));
}

// A company whose database the server made but could not fill leaves no file behind.
void TestTwoUsers::halfMadeCompanyDatabaseIsDropped()
{
    const TestDatabases databases(ConnectionKind::Server);
    addBlankDatabase(databases);
    // A column the company schema lacks: copying the definitions row fails after the file is made.
    SecondConnection blank(databases.path(QStringLiteral("Bos_Data/DATA.FDB")), databases.loginPassword());
    blank.execute(QStringLiteral("ALTER TABLE TANIMLAR ADD YABANCI INTEGER"));
    blank.commit();
    blank.database.disconnect();
    // create must throw, and the database it had already made must be gone.
    QVERIFY(caughtError([&] {
        (void)admin::CompanyDatabase::create(databases.folder(), {TestDatabases::user(), databases.loginPassword()},
                                             QDateTime::currentDateTime());
    }));
    // No file starting with 20 is left behind.
    QCOMPARE(companyFiles(databases), QStringList());
}

// Two copies of the program, each its own process, store invoices at the same time.
void TestTwoUsers::twoDeskProcessesDrawDistinctNumbers()
{
    const TestDatabases databases(ConnectionKind::Server);
    // Without a name, createCompany makes the default company file that both children open.
    const QString file = databases.createCompany();
    constexpr int kEach = 15;
    QProcess desks[2];
    for (QProcess& desk : desks) {
        desk.setProcessEnvironment(withServerPassword());
        // Child error output goes to the test's own, so a child's failure shows in the log.
        desk.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        desk.start(childProgram("two_desks_child"), {file, QString::number(kEach)});
        // Each child must print ready first. Both are ready before either gets go, so their
        // inserts overlap.
        QVERIFY(desk.waitForReadyRead());
        QCOMPARE(desk.readLine().trimmed(), QByteArray("ready"));
    }
    for (QProcess& desk : desks)
        desk.write("go\n");
    QStringList numbers;
    for (QProcess& desk : desks) {
        QVERIFY(desk.waitForFinished(120000));
        QCOMPARE(desk.exitCode(), 0);
        // Each child prints one invoice number per line.
        numbers << QString::fromUtf8(desk.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }
    // 2 × 15 gives 30 numbers, and all of them must be distinct.
    QCOMPARE(numbers.size(), 2 * kEach);
    QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()).size(), 2 * kEach);
}

// Two set-up tools add companies to one registry at once: every company gets a row and a
// database of its own.
void TestTwoUsers::twoProcessesAddCompaniesAtOnce()
{
    const ProgramFolder folder(ConnectionKind::Server);
    addBlankDatabase(folder.databases());
    constexpr int kEach = 3;
    QList<QProcess*> adders;
    for (int desk = 0; desk < 2; ++desk) {
        // Parented to the test object and deleted by qDeleteAll at the end.
        auto* adder = new QProcess(this);
        adder->setProcessEnvironment(withServerPassword());
        // Each desk adds its companies one after another, in one shell, alongside the other desk.
        QStringList script;
        for (int i = 0; i < kEach; ++i)
            script << QStringLiteral(
                          "\"$0\" company add --data \"$1\" --program-dir \"$2\" --code D%1_%2 --title T || exit 1")
                          .arg(desk)
                          .arg(i);
        adder->start(QStringLiteral("/bin/sh"),
                     {QStringLiteral("-c"), script.join(u'\n'), childProgram("orvek-admin"),
                      folder.databases().folder(), folder.path()});
        adders << adder;
    }
    for (QProcess* adder : adders) {
        QVERIFY(adder->waitForFinished(120000));
        QVERIFY2(adder->exitCode() == 0, adder->readAllStandardError().constData());
    }
    SecondConnection registry(folder.registryFile(), folder.databases().loginPassword());
    // Counts the rows with codes starting with D, their distinct IDs and their distinct DATA_YOL
    // values; each count must be 6.
    const auto rows =
        registry.select(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT ID), COUNT(DISTINCT DATA_YOL) FROM FIRMA_TANIM "
                                       "WHERE FIRMA_KODU LIKE 'D%'"));
    QCOMPARE(rows.front().at(0).asInteger(), 2 * kEach);
    QCOMPARE(rows.front().at(1).asInteger(), 2 * kEach);
    QCOMPARE(rows.front().at(2).asInteger(), 2 * kEach);
    // One company file per added company, 6 in all.
    QCOMPARE(companyFiles(folder.databases()).size(), 2 * kEach);
    qDeleteAll(adders);
}

QTEST_MAIN(TestTwoUsers)
#include "tst_two_users.moc"
