/*
 * Runs the same login, invoice and numbering paths once over the embedded engine and once over the
 * private server. The engine is chosen by the ConnectionKind column that kinds() adds to each data
 * function. login goes through LoginDialog on a prepared ProgramRun folder, while the other two
 * slots work directly on a CompanyFixture's InvoiceDataModule.
 */
#include "app/login_dialog.h"
#include "app/program_run.h"
#include "core/password_hash.h"
#include "support/company_fixture.h"
#include "support/private_server.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

Q_DECLARE_METATYPE(ConnectionKind)

// The main data paths once through the embedded engine and once through the private
// server, which checks the password and serves files by their exact names.
class TestConnectionKinds : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void login_data() { kinds(); }
    void login();
    void newInvoiceWithLines_data() { kinds(); }
    void newInvoiceWithLines();
    void twoConnectionsDrawDistinctNumbers_data() { kinds(); }
    void twoConnectionsDrawDistinctNumbers();

private:
    static void kinds();
};

void TestConnectionKinds::initTestCase()
{
    // Stops the run with the server's own problem text if the shared server is not usable.
    QVERIFY2(PrivateServer::shared().problem().isEmpty(), qPrintable(PrivateServer::shared().problem()));
}

void TestConnectionKinds::kinds()
{
    QTest::addColumn<ConnectionKind>("kind");
    QTest::newRow("embedded") << ConnectionKind::Embedded;
    QTest::newRow("server") << ConnectionKind::Server;
}

// The company file is made as DATA.FDB and the login opens it as DATA.Fdb.
void TestConnectionKinds::login()
{
    QFETCH(ConnectionKind, kind);
    ProgramRun run(kind);
    run.folder.addCompany(QStringLiteral("ABC"));
    run.folder.addUser(QStringLiteral("ali"), core::hashPassword(QStringLiteral("Sifre1")));
    LoginDialog window(run.folder.path());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.findChild<QComboBox*>("companyCombo")->setEditText(QStringLiteral("ABC"));
    typeText(window.findChild<QLineEdit*>("userNameEdit"), QStringLiteral("ali"));
    typeText(window.findChild<QLineEdit*>("passwordEdit"), QStringLiteral("Sifre1"));
    QTest::mouseClick(window.findChild<QPushButton*>("okButton"), Qt::LeftButton);
    QVERIFY(mainWindow);
    // An accepted dialog, a connected global invoiceDataModule and no messages together show the
    // login finished cleanly.
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QVERIFY(invoiceDataModule->Database.isConnected());
    QVERIFY(run.messages.messages().isEmpty());
}

void TestConnectionKinds::newInvoiceWithLines()
{
    QFETCH(ConnectionKind, kind);
    CompanyFixture company(kind);
    const qint64 header = company.addHeader(QStringLiteral("ŞİŞLİ KLİNİK"));
    // Values are text as a user would type them; the empty argument leaves that field blank on the
    // first line.
    company.addLine(header, QStringLiteral("2"), QStringLiteral("10.50"), {}, QStringLiteral("18"));
    company.addLine(header, QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("10"), QStringLiteral("8"));
    // commitRetaining stores both lines while the datasets stay open, and refresh reloads the
    // header so its stored total can be read.
    company.module.Transaction.commitRetaining();
    fb::Dataset& headers = company.module.Tbl_Fatura_Ust;
    headers.refresh();
    // 21.00 + 3.78 VAT, and 90.00 + 7.20 VAT
    QCOMPARE(headers.fieldByName(QStringLiteral("GENEL_TOPLAM")).asString(), QStringLiteral("121.98"));
    QCOMPARE(headers.fieldByName(QStringLiteral("UNVANI")).asString(), QStringLiteral("ŞİŞLİ KLİNİK"));
    QCOMPARE(company.module.Tbl_Fatura_Alt.recordCount(), 2);
}

void TestConnectionKinds::twoConnectionsDrawDistinctNumbers()
{
    QFETCH(ConnectionKind, kind);
    CompanyFixture first(kind);
    // A second module with its own connection to the same company file.
    InvoiceDataModule second;
    first.databases.logIn(second.Database);
    second.Database.setFileName(first.file());
    second.Database.connect();
    QStringList numbers;
    // Goes first, second, first; each inserts and posts an empty header and commits, so the
    // numbers come from two interleaved connections.
    for (InvoiceDataModule* module : {&first.module, &second, &first.module}) {
        module->Tbl_Fatura_Ust.open();
        module->Tbl_Fatura_Ust.insert();
        module->Tbl_Fatura_Ust.post();
        numbers << module->Tbl_Fatura_Ust.fieldByName(QStringLiteral("EVRAK_NO")).asString();
        module->Transaction.commitRetaining();
    }
    // Three inserts must give three distinct EVRAK_NO values.
    QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()).size(), 3);
}

QTEST_MAIN(TestConnectionKinds)
#include "tst_connection_kinds.moc"
