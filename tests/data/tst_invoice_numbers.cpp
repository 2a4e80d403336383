/*
 * Tests how invoice numbers are drawn when two copies of the program, each with its own data
 * module on one company database, run the invoice commands in an interleaved order. Program wraps
 * one module and replays adding, saving, cancelling, typing on an empty list and setting the
 * counter. The data-driven cases give the steps for each copy and the numbers each draw should
 * return. After the steps, a separate connection checks the committed counter, that the
 * definitions table still has one row, and that no header number repeats. A second test posts a
 * number that is already in use and expects the duplicate message, the edit state kept, and a
 * later different number to be stored.
 */
#include "support/caught_error.h"
#include "support/company_fixture.h"
#include "support/second_connection.h"
#include "support/second_module.h"

#include <QtTest>

namespace {

// One copy of the program, doing to its datasets what the invoice commands do.
struct Program {
    // Held by reference, so the module has to outlive this Program; a is built on the fixture's
    // module and b on the second module.
    InvoiceDataModule& dm;

    // Opens the headers, lines and definitions datasets that the other members act on; each test
    // calls it once per copy before any step.
    void open()
    {
        dm.Tbl_Fatura_Ust.open();
        dm.Tbl_Fatura_Alt.open();
        dm.Tbl_Tanimlar.open();
    }
    // The drawn number is read as text from the current header, so draws are compared as strings.
    QString number() { return dm.Tbl_Fatura_Ust.fieldByName(QStringLiteral("EVRAK_NO")).asString(); }
    // "Fatura Ekle"
    QString add()
    {
        // Insert followed by post stores the header, and number() reads what EVRAK_NO holds after
        // that. The edit leaves the header open, and refreshing the definitions lets this copy
        // read the counter as it is now stored.
        dm.Tbl_Fatura_Ust.insert();
        dm.Tbl_Fatura_Ust.post();
        dm.Tbl_Fatura_Ust.edit();
        dm.Tbl_Tanimlar.fullRefresh();
        return number();
    }
    // A header field typed while the list of headers is empty: the edit starts the header.
    QString typeOnEmptyList()
    {
        // The post stores the header that the edit started, so number() returns its drawn value;
        // the first "Ae" case expects 1.
        dm.Tbl_Fatura_Ust.edit();
        dm.Tbl_Fatura_Ust.fieldByName(QStringLiteral("UNVANI")).setString(QStringLiteral("YAZILAN"));
        dm.Tbl_Fatura_Ust.post();
        return number();
    }
    // Saving applies pending changes to definitions, headers and lines in that order and then
    // commits; cancelling drops them and rolls back. Both keep the transaction, then refresh
    // lines, headers and definitions in full so each dataset shows the stored state.
    void endTransaction(bool commit)
    {
        for (fb::Dataset* dataset : {&dm.Tbl_Tanimlar, &dm.Tbl_Fatura_Ust, &dm.Tbl_Fatura_Alt})
            commit ? dataset->applyPending() : dataset->cancel();
        commit ? dm.Transaction.commitRetaining() : dm.Transaction.rollbackRetaining();
        for (fb::Dataset* dataset : {&dm.Tbl_Fatura_Alt, &dm.Tbl_Fatura_Ust, &dm.Tbl_Tanimlar})
            dataset->fullRefresh();
    }
    // The fixed definitions window: the next number typed, then "&Tamam".
    void setCounter(int next)
    {
        // Refreshes first so the edit starts from the stored counter, and commits at once so the
        // other copy reads the new value on its next refresh.
        dm.Tbl_Tanimlar.fullRefresh();
        dm.Tbl_Tanimlar.edit();
        dm.Tbl_Tanimlar.fieldByName(QStringLiteral("FATURA_NO")).setInteger(next);
        dm.Tbl_Tanimlar.post();
        dm.Transaction.commitRetaining();
    }
};

// Only the first line of the error text is compared with this; the constraint name is checked
// separately.
const QString kDuplicate = QStringLiteral("Bu seri ve numara ile kayıtlı başka bir fatura var.");

} // namespace

// Invoice numbers drawn by two copies of the program on one company database.
class TestInvoiceNumbers : public QObject {
    Q_OBJECT

private slots:
    void numbersNeverRepeat_data();
    void numbersNeverRepeat();
    void typedDuplicateIsRefusedAndKept_data();
    void typedDuplicateIsRefusedAndKept();
};

void TestInvoiceNumbers::numbersNeverRepeat_data()
{
    // Steps: A or B, then "+" Fatura Ekle, "s" Kaydet, "c" Vazgeç, "e" typing on an empty
    // list, "#N" the next number set in the fixed definitions window.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("numbers"); // drawn by "+" and "e", in order
    QTest::addColumn<QString>("counter");     // committed next number at the end

    QTest::newRow("A add, B add, A save, B save")
        << QStringList{"A+", "B+", "As", "Bs"} << QStringList{"1", "2"} << "3";
    QTest::newRow("B, A, B each add and save")
        << QStringList{"B+", "Bs", "A+", "As", "B+", "Bs"} << QStringList{"1", "2", "3"} << "4";
    QTest::newRow("B adds while A's invoice is open")
        << QStringList{"A+", "B+", "A+", "Bs", "As"} << QStringList{"1", "2", "3"} << "4";
    QTest::newRow("typing on an empty list, then add") << QStringList{"Ae", "A+", "As"} << QStringList{"1", "2"} << "3";
    // Cancelling the only pending draw gives 1 back, so the next add draws 1 again and the counter
    // ends at 2.
    QTest::newRow("add, cancel, add gives the number again")
        << QStringList{"A+", "Ac", "A+", "As"} << QStringList{"1", "1"} << "2";
    QTest::newRow("two adds cancelled give both back")
        << QStringList{"A+", "A+", "Ac", "A+"} << QStringList{"1", "2", "1"} << "2";
    // A draws 1, B draws 2, A cancels: 1 is not reused because a later number is out, so A's next
    // add gets 3 and the counter ends at 4.
    QTest::newRow("a number drawn by another after ours stays a gap")
        << QStringList{"A+", "B+", "Ac", "A+", "As", "Bs"} << QStringList{"1", "2", "3"} << "4";
    // A draws 1, B draws 2, B cancels: 2 is the newest, so it returns and B's next add draws 2
    // again; the counter ends at 3.
    QTest::newRow("the newest number goes back though another drew before")
        << QStringList{"A+", "B+", "Bc", "B+", "Bs"} << QStringList{"1", "2", "2"} << "3";
    // After 1 is saved, B sets the counter to 100, so A's next add is numbered 100 and the counter
    // ends at 101.
    QTest::newRow("the counter set by hand numbers the next invoice")
        << QStringList{"A+", "As", "B#100", "A+", "As"} << QStringList{"1", "100"} << "101";
    // A holds 1 and 2 when B sets the counter back to 1, so B's add skips both taken numbers and
    // gets 3.
    QTest::newRow("a number set by hand that is taken is passed over")
        << QStringList{"A+", "A+", "As", "B#1", "B+", "Bs"} << QStringList{"1", "2", "3"} << "4";
}

void TestInvoiceNumbers::numbersNeverRepeat()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, numbers);
    QFETCH(QString, counter);

    // The fixture's module serves as copy A, and SecondModule opens another module on the same
    // database file for copy B.
    CompanyFixture f;
    SecondModule second(f.file());
    // One definitions row with counter 1 and series A is written through its own connection before
    // either copy opens its datasets.
    SecondConnection(f.file()).execute(QStringLiteral("INSERT INTO TANIMLAR (FATURA_NO, SERI) VALUES (1, 'A')"));
    Program a{f.module};
    Program b{second.module};
    a.open();
    b.open();

    QStringList drawn;
    for (const QString& step : steps) {
        // A step is the copy letter, then a command, then for "#" the number, so "B#100" sets copy
        // B's counter to 100.
        Program& p = step.startsWith(QLatin1Char('A')) ? a : b;
        const QChar command = step.at(1);
        if (command == QLatin1Char('+'))
            drawn << p.add();
        else if (command == QLatin1Char('e'))
            drawn << p.typeOnEmptyList();
        else if (command == QLatin1Char('#'))
            p.setCounter(step.mid(2).toInt());
        else
            p.endTransaction(command == QLatin1Char('s'));
    }

    QCOMPARE(drawn, numbers);
    // A separate connection checks the stored state: the counter, a single definitions row, and no
    // EVRAK_NO used twice.
    SecondConnection other(f.file());
    QCOMPARE(other.scalar(QStringLiteral("SELECT FATURA_NO FROM TANIMLAR")), counter);
    QCOMPARE(other.count(QStringLiteral("TANIMLAR")), 1);
    // The row count minus the count of distinct numbers is 0 only when no number repeats.
    QCOMPARE(other.scalar(QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT EVRAK_NO) FROM SATIS_FATURASI_UST")),
             QStringLiteral("0"));
}

void TestInvoiceNumbers::typedDuplicateIsRefusedAndKept_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<bool>("otherUser");

    QTest::newRow("number of another user's invoice") << "A" << true;
    QTest::newRow("number of an own pending invoice") << "A" << false;
    // An empty series is stored as NULL through NULLIF, so this case expects the clash to be
    // refused even without a series.
    QTest::newRow("without a series") << "" << true;
}

void TestInvoiceNumbers::typedDuplicateIsRefusedAndKept()
{
    QFETCH(QString, series);
    QFETCH(bool, otherUser);

    CompanyFixture f;
    SecondModule second(f.file());
    SecondConnection(f.file()).execute(
        QStringLiteral("INSERT INTO TANIMLAR (FATURA_NO, SERI) VALUES (1, NULLIF('%1', ''))").arg(series));
    Program a{f.module};
    Program b{second.module};
    a.open();
    b.open();
    // Invoice number 1 is drawn either by copy B and committed, or by A itself and left pending.
    Program& first = otherUser ? b : a;
    first.add();
    if (otherUser)
        b.endTransaction(true);
    // A's own add draws the next number, and overwriting it with 1 below clashes with the first
    // invoice.
    a.add();

    fb::Dataset& headers = a.dm.Tbl_Fatura_Ust;
    headers.fieldByName(QStringLiteral("EVRAK_NO")).setString(QStringLiteral("1"));
    // caughtError runs the post and hands back the error it raised, if any. The checks expect one
    // that names the series-number constraint, with the header still in Edit and the typed 1 kept.
    const auto error = caughtError([&] { headers.post(); });

    QVERIFY(error);
    QCOMPARE(error->message().section(QLatin1Char('\n'), 0, 0), kDuplicate);
    QVERIFY(error->message().contains(QLatin1String("SATIS_FATURASI_UST_SERI_NO")));
    QCOMPARE(headers.state(), fb::DatasetState::Edit);
    QCOMPARE(a.number(), QStringLiteral("1"));

    // Another number is taken.
    headers.fieldByName(QStringLiteral("EVRAK_NO")).setString(QStringLiteral("7"));
    headers.post();
    a.endTransaction(true);
    // LIST over the ordered subquery joins the stored numbers with commas, so "1,7" means both
    // invoices were kept.
    QCOMPARE(SecondConnection(f.file()).scalar(
                 QStringLiteral("SELECT LIST(EVRAK_NO) FROM (SELECT EVRAK_NO FROM SATIS_FATURASI_UST ORDER BY 1)")),
             QStringLiteral("1,7"));
}

QTEST_GUILESS_MAIN(TestInvoiceNumbers)
#include "tst_invoice_numbers.moc"
