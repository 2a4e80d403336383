/*
 * Tests how a new invoice header gets its fields, using a company database that CompanyFixture
 * sets up for each test. On insert, the date and a zero grand total are filled in. The time,
 * series and number are set only when the row is posted. Series and number come from the
 * definitions dataset when it was edited first. A second test posts one field at a time and checks
 * when the payment date is worked out again.
 */
#include "support/company_fixture.h"

#include <QtTest>

// What the company database gives a new invoice header: date, time, series and number,
// and the payment date that follows the payment term.
class TestNewInvoice : public QObject {
    Q_OBJECT

private slots:
    void newHeaderTakesDateTimeAndNumber_data();
    void newHeaderTakesDateTimeAndNumber();
    void paymentDateFollowsTheTerm();
};

// One row edits the definitions first and the other leaves them alone, so both sources of series
// and number are covered.
void TestNewInvoice::newHeaderTakesDateTimeAndNumber_data()
{
    QTest::addColumn<bool>("hasDefinitions");
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("number");

    // clang-format off
    QTest::newRow("from the definitions record") << true << "A" << "7";
    // With no edited definitions, the series comes out empty and numbering starts at "1". In the
    // row above, FATURA_NO 7 shows up unchanged as EVRAK_NO "7".
    QTest::newRow("without a definitions record") << false << "" << "1";
    // clang-format on
}

void TestNewInvoice::newHeaderTakesDateTimeAndNumber()
{
    QFETCH(bool, hasDefinitions);
    QFETCH(QString, series);
    QFETCH(QString, number);

    CompanyFixture f;
    if (hasDefinitions) {
        fb::Dataset& definitions = f.module.Tbl_Tanimlar;
        definitions.open();
        definitions.edit();
        definitions.fieldByName(QStringLiteral("SERI")).setString(QStringLiteral("A"));
        definitions.fieldByName(QStringLiteral("FATURA_NO")).setInteger(7);
        definitions.post();
    }

    fb::Dataset& headers = f.module.Tbl_Fatura_Ust;
    headers.open();
    headers.insert();
    // The date is already set by insert, before any post.
    QCOMPARE(headers.fieldByName(QStringLiteral("TARIH")).value(), fb::Value(QDate::currentDate()));
    QCOMPARE(headers.fieldByName(QStringLiteral("GENEL_TOPLAM")).asString(), QStringLiteral("0.00"));
    // The series stays null until post, which is what fills it in.
    QVERIFY(headers.fieldByName(QStringLiteral("SERI")).isNull());
    headers.post();

    QCOMPARE(headers.fieldByName(QStringLiteral("TARIH")).value(), fb::Value(QDate::currentDate()));
    // SAAT is read as a QTime, and the test assumes post stored one there.
    const QTime time = *headers.fieldByName(QStringLiteral("SAAT")).value().get<QTime>();
    QCOMPARE(time.second(), 0);
    QCOMPARE(time.msec(), 0);
    // The stored time is cut to whole minutes, so it can trail the current time by up to 59
    // seconds. The 65 allows for that plus the time the test takes to run.
    QVERIFY2(qAbs(time.secsTo(QTime::currentTime())) <= 65, qPrintable(time.toString()));
    QCOMPARE(headers.fieldByName(QStringLiteral("SERI")).asString(), series);
    QCOMPARE(headers.fieldByName(QStringLiteral("EVRAK_NO")).asString(), number);
}

// Each field change gets its own edit and post, so the test sees the payment date after every
// single change.
void TestNewInvoice::paymentDateFollowsTheTerm()
{
    CompanyFixture f;
    fb::Dataset& headers = f.module.Tbl_Fatura_Ust;
    f.addHeader();
    const auto set = [&](const char* field, const QString& text) {
        headers.edit();
        headers.fieldByName(QLatin1String(field)).setString(text);
        headers.post();
    };
    const auto paymentDate = [&] { return headers.fieldByName(QStringLiteral("VADE_TARIHI")).asString(); };

    set("TARIH", QStringLiteral("01.03.2024"));
    set("VADE", QStringLiteral("30"));
    // 01.03.2024 plus a 30-day term gives 31.03.2024.
    QCOMPARE(paymentDate(), QStringLiteral("31.03.2024"));

    // Only a new term moves the payment date; what the user types stays until then.
    set("TARIH", QStringLiteral("10.03.2024"));
    QCOMPARE(paymentDate(), QStringLiteral("31.03.2024"));
    set("VADE_TARIHI", QStringLiteral("15.04.2024"));
    QCOMPARE(paymentDate(), QStringLiteral("15.04.2024"));
    set("VADE", QStringLiteral("0"));
    // A term of 0 puts the payment date on the invoice date, which is now 10.03.2024.
    QCOMPARE(paymentDate(), QStringLiteral("10.03.2024"));
}

// Runs without a GUI, because no widgets are made.
QTEST_GUILESS_MAIN(TestNewInvoice)
#include "tst_new_invoice.moc"
