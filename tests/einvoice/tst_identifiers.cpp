/*
 * Table-driven checks of the einvoice identifier functions. isValidVkn and isValidTckn are run
 * over the same numbers, and seriesPrefix, sequenceNumber and documentId are combined into a
 * document ID. Each row gives the expected result for both validators, so a number that is valid
 * for one is also shown to be rejected by the other.
 */
#include "einvoice/document_id.h"
#include "einvoice/tax_number.h"

#include <QtTest>

// The numbers an electronic invoice is known by: the buyer's and seller's tax or identity
// numbers, and the document's own ID.
class TestIdentifiers : public QObject {
    Q_OBJECT

private slots:
    void taxAndIdentityNumbers_data();
    void taxAndIdentityNumbers();
    void documentIdFromSeriesYearAndNumber_data();
    void documentIdFromSeriesYearAndNumber();
};

void TestIdentifiers::taxAndIdentityNumbers_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("vkn");
    QTest::addColumn<bool>("tckn");

    // clang-format off
    QTest::newRow("VKN")                          << "3880003388"  << true  << false;
    QTest::newRow("VKN with a check digit of 8")  << "9000068418"  << true  << false;
    // A single changed digit or two swapped digits must fail the check-digit test, not just the
    // length and character checks.
    QTest::newRow("VKN, last digit off by one")   << "3880003389"  << false << false;
    QTest::newRow("VKN, two digits swapped")      << "8380003388"  << false << false;
    QTest::newRow("nine digits")                  << "388000338"   << false << false;
    QTest::newRow("a letter among the digits")    << "38800O3388"  << false << false;
    QTest::newRow("TCKN")                         << "10000000146" << false << true;
    QTest::newRow("TCKN, tenth digit off")        << "10000000156" << false << false;
    QTest::newRow("TCKN, eleventh digit off")     << "10000000147" << false << false;
    // A leading 0 rules out a TCKN.
    QTest::newRow("TCKN starting with 0")         << "01000000146" << false << false;
    // isValidTckn rejects this number, even though the export writes it for a buyer who has no
    // number.
    QTest::newRow("the unknown person's number")  << "11111111111" << false << false;
    QTest::newRow("twelve digits")                << "100000001460" << false << false;
    QTest::newRow("empty")                        << ""            << false << false;
    // clang-format on
}

void TestIdentifiers::taxAndIdentityNumbers()
{
    QFETCH(QString, number);
    QFETCH(bool, vkn);
    QFETCH(bool, tckn);
    QCOMPARE(einvoice::isValidVkn(number), vkn);
    QCOMPARE(einvoice::isValidTckn(number), tckn);
}

void TestIdentifiers::documentIdFromSeriesYearAndNumber_data()
{
    // A valid ID is the series trimmed and upper-cased, then the four-digit year, then the number
    // padded to nine digits. For example, " abc " with 42 gives ABC, the year and 000000042.
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("id");

    // clang-format off
    QTest::newRow("three letters")             << "DMO"   << "1"         << "DMO2026000000001";
    QTest::newRow("small letters, blanks")     << " abc " << "42"        << "ABC2026000000042";
    QTest::newRow("letters and digits")        << "A1B"   << "999999999" << "A1B2026999999999";
    QTest::newRow("number with leading zeros") << "FTR"   << "0007"      << "FTR2026000000007";
    // The series must be exactly three letters or digits, and a Turkish letter does not count. Any
    // other series makes seriesPrefix return no value, so the row expects an empty ID.
    QTest::newRow("one letter")                << "A"     << "1"         << "";
    QTest::newRow("four letters")              << "ABCD"  << "1"         << "";
    QTest::newRow("Turkish letter")            << "ŞEN"   << "1"         << "";
    QTest::newRow("no series")                 << ""      << "1"         << "";
    // The number must be all digits and between 1 and 999999999; leading zeros are accepted.
    QTest::newRow("number 0")                  << "DMO"   << "0"         << "";
    QTest::newRow("ten digits")                << "DMO"   << "1000000000" << "";
    QTest::newRow("number with a letter")      << "DMO"   << "12A"       << "";
    // clang-format on
}

void TestIdentifiers::documentIdFromSeriesYearAndNumber()
{
    QFETCH(QString, series);
    QFETCH(QString, number);
    QFETCH(QString, id);
    const std::optional<QString> prefix = einvoice::seriesPrefix(series);
    const std::optional<qint64> sequence = einvoice::sequenceNumber(number);
    // documentId is called only when both parts are present; otherwise the result is an empty
    // string, which is what the refused rows expect.
    QCOMPARE(prefix && sequence ? einvoice::documentId(*prefix, 2026, *sequence) : QString(), id);
    // Three series characters, four year digits and nine number digits make 16.
    if (!id.isEmpty())
        QCOMPARE(id.size(), 16);
}

QTEST_GUILESS_MAIN(TestIdentifiers)
#include "tst_identifiers.moc"
