/*
 * Qt Test cases for core::Decimal, an exact number held as a 64-bit units count and a scale, so
 * that units 123456 at scale 2 is 1234.56. Each data function builds rows of input text or values
 * together with the expected units, scale, text or error message. The paired test fetches one row
 * and checks parse, the + and - operators, multiplied, rescaled, comparison, or the message of the
 * DecimalError that is thrown. By default parse reads Turkish notation, where the comma is the
 * decimal mark and the point groups thousands. The plain helper reads the point as the decimal
 * mark instead.
 */
#include "core/decimal.h"

#include <QTest>

#include <functional>
#include <limits>

using core::Decimal;
using core::DecimalError;

// These declarations let QTest columns and QFETCH carry Decimal values and the callables that
// refusesWhatDoesNotFit runs.
Q_DECLARE_METATYPE(core::Decimal)
Q_DECLARE_METATYPE(std::function<core::Decimal()>)

class TestDecimal : public QObject {
    Q_OBJECT

private slots:
    void parsesTurkishNumbers_data();
    void parsesTurkishNumbers();
    void plainNotation_data();
    void plainNotation();
    void blankIsNoNumber();
    void rejectsWhatIsNoNumber_data();
    void rejectsWhatIsNoNumber();
    void longNumbersNeverOverflow_data();
    void longNumbersNeverOverflow();
    void arithmetic_data();
    void arithmetic();
    void roundsHalfAwayFromZero_data();
    void roundsHalfAwayFromZero();
    void comparesByValue();
    void refusesWhatDoesNotFit_data();
    void refusesWhatDoesNotFit();
};

namespace {

// Reads text with no limit on decimals (-1) in plain notation and dereferences the result
// directly. Callers must therefore pass only non-blank text that parses. A parse failure reaches
// the caller as a DecimalError.
Decimal plain(const char* text)
{
    return *Decimal::parse(QString::fromLatin1(text), -1, core::DecimalNotation::Plain);
}

} // namespace

// When no comma is present, these rows fix how a point is read. In "1.234" and "1.234.567" it
// groups thousands. In "1.23", "12.3456" and "1234.5" it is the decimal mark, because the part
// after it is not exactly three digits. "0.500" is also decimal, because a grouped number cannot
// begin with 0.
void TestDecimal::parsesTurkishNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("units");
    QTest::addColumn<int>("scale");

    QTest::newRow("grouped with decimals") << "1.234,56" << qint64(123456) << 2;
    QTest::newRow("plain with decimal comma") << "1234,5" << qint64(12345) << 1;
    QTest::newRow("negative whole") << "-3" << qint64(-3) << 0;
    QTest::newRow("plus sign") << "+7" << qint64(7) << 0;
    QTest::newRow("single point, not a group, is decimal") << "1234.5" << qint64(12345) << 1;
    QTest::newRow("point before two digits is decimal") << "1.23" << qint64(123) << 2;
    QTest::newRow("point before four digits is decimal") << "12.3456" << qint64(123456) << 4;
    QTest::newRow("point before a group of three groups") << "1.234" << qint64(1234) << 0;
    QTest::newRow("group cannot start with zero") << "0.500" << qint64(500) << 3;
    QTest::newRow("several groups") << "1.234.567" << qint64(1234567) << 0;
    // Surrounding blanks are trimmed and the trailing zero is kept, so the scale is 2 and the
    // units are -123450.
    QTest::newRow("displayed text reads back") << " -1.234,50 " << qint64(-123450) << 2;
    // A missing whole part reads as zero, so ",5" becomes 5 units at scale 1.
    QTest::newRow("no whole digits") << ",5" << qint64(5) << 1;
}

// parse returns a result that tests false for blank input and is read through ->. Text that is not
// a number throws instead; see rejectsWhatIsNoNumber.
void TestDecimal::parsesTurkishNumbers()
{
    QFETCH(QString, text);
    QFETCH(qint64, units);
    QFETCH(int, scale);
    const auto parsed = Decimal::parse(text);
    QVERIFY(parsed);
    QCOMPARE(parsed->units, units);
    QCOMPARE(parsed->scale, scale);
}

// Blank input, whether null or only spaces, gives an empty result and does not throw.
void TestDecimal::blankIsNoNumber()
{
    QVERIFY(!Decimal::parse(QString()));
    QVERIFY(!Decimal::parse(QStringLiteral("   ")));
}

// Every message embeds the input exactly as typed. The rejected inputs are: two commas; a point
// group of two digits before a comma; points in groups of one digit; a lone sign or comma; an
// inner blank; and a doubled sign.
void TestDecimal::rejectsWhatIsNoNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    const QString notANumber = QStringLiteral("'%1' geçerli bir sayı değil.");
    // Each rejected text doubles as its own row name.
    for (const char* text : {"abc", "12a", "1,2,3", "1.23,4", "1.2.3", "-", ",", "1 234", "--1"})
        // clang-format off
        QTest::newRow(text) << QString::fromLatin1(text) << notANumber.arg(QLatin1String(text));
    // Digits from another script are refused like letters, even though they are digits.
    QTest::newRow("other digits") << QStringLiteral("١٢") << notANumber.arg(QStringLiteral("١٢"));
    // Twenty nines pass the syntax check but exceed qint64, so they get the separate too-big
    // message rather than the not-a-number one.
    QTest::newRow("too big") << "99999999999999999999" << "'99999999999999999999' sayısı çok büyük.";
    // clang-format on
}

// The row passes only if parse throws; a returned value ends in QFAIL. The (void) cast discards
// the result of a call made only for its exception.
void TestDecimal::rejectsWhatIsNoNumber()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    try {
        (void)Decimal::parse(text);
        QFAIL("no error");
    } catch (const core::DecimalError& e) {
        QCOMPARE(e.message(), message);
    }
}

// maxDecimals is the column's allowed decimal count. Even with -1 a number holds at most 18
// decimals. Extra decimals are refused, never rounded, so even a 5 in the 19th place is an error.
// Zeros past the limit are dropped before the check. The message names the column's limit when one
// is given, and 18 otherwise.
void TestDecimal::longNumbersNeverOverflow_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxDecimals"); // the column's scale, -1 for none
    QTest::addColumn<qint64>("units");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("message"); // empty when the number is read

    const QString tooManyFor4 =
        QStringLiteral("'%1' kabul edilmedi: bu alana virgülden sonra en çok 4 basamak girilebilir.");
    const QString tooManyAtAll =
        QStringLiteral("'%1' kabul edilmedi: bu alana virgülden sonra en çok 18 basamak girilebilir.");
    const QString seventyDecimals = QStringLiteral("0,") + QString(69, u'0') + u'1';
    // The text is "0," followed by 69 zeros and a 1, which is 70 decimal digits.
    QTest::newRow("70 decimals") << seventyDecimals << -1 << qint64(0) << 0 << tooManyAtAll.arg(seventyDecimals);
    QTest::newRow("70 decimals, column of 4")
        << seventyDecimals << 4 << qint64(0) << 0 << tooManyFor4.arg(seventyDecimals);
    QTest::newRow("19 decimals") << "0,1234567890123456789" << -1 << qint64(0) << 0
                                 << tooManyAtAll.arg(QStringLiteral("0,1234567890123456789"));
    QTest::newRow("a 5 at the 19th decimal")
        << "0,0000000000000000005" << -1 << qint64(0) << 0 << tooManyAtAll.arg(QStringLiteral("0,0000000000000000005"));
    QTest::newRow("18 decimals") << "-0,123456789012345678" << -1 << qint64(-123456789012345678) << 18 << QString();
    QTest::newRow("more decimals than the column")
        << "1,23456" << 4 << qint64(0) << 0 << tooManyFor4.arg(QStringLiteral("1,23456"));
    // A column of scale 0 gets its own whole-numbers-only message rather than the digit-count one.
    QTest::newRow("whole numbers only") << "30,5" << 0 << qint64(0) << 0
                                        << QStringLiteral(
                                               "'30,5' kabul edilmedi: bu alana yalnızca tam sayı girilebilir.");
    // After the trailing zeros are dropped, 1,2345 fits the four allowed decimals and is stored at
    // scale 4.
    QTest::newRow("trailing zeros carry no value")
        << "1,2345000000000000000000000" << 4 << qint64(12345) << 4 << QString();
    QTest::newRow("zeros within the column stay") << "1,50" << 4 << qint64(150) << 2 << QString();
    QTest::newRow("largest whole number")
        << "9.223.372.036.854.775.807" << -1 << std::numeric_limits<qint64>::max() << 0 << QString();
    QTest::newRow("one more") << "9223372036854775808" << -1 << qint64(0) << 0
                              << QStringLiteral("'9223372036854775808' sayısı çok büyük.");
    // Sixteen whole digits plus four decimals make 12345678901234566789 units. That exceeds the
    // qint64 maximum of 9223372036854775807, so the decimal count is allowed but the size is not.
    QTest::newRow("big with decimals") << "1234567890123456,6789" << 4 << qint64(0) << 0
                                       << QStringLiteral("'1234567890123456,6789' sayısı çok büyük.");
    // Thirty-odd leading zeros still give -12, so the length of the digit run alone causes no
    // overflow.
    QTest::newRow("leading zeros") << "-000000000000000000000000000012" << -1 << qint64(-12) << 0 << QString();
}

// An empty message means the row must parse. QVERIFY2 fails with "no error" if an expected error
// never came. Otherwise the catch compares the thrown message.
void TestDecimal::longNumbersNeverOverflow()
{
    QFETCH(QString, text);
    QFETCH(int, maxDecimals);
    QFETCH(qint64, units);
    QFETCH(int, scale);
    QFETCH(QString, message);
    try {
        const auto parsed = Decimal::parse(text, maxDecimals);
        QVERIFY2(message.isEmpty(), "no error");
        QVERIFY(parsed);
        QCOMPARE(parsed->units, units);
        QCOMPARE(parsed->scale, scale);
    } catch (const core::DecimalError& e) {
        QCOMPARE(e.message(), message);
    }
}

// In plain notation both the point and the comma are decimal marks. toString writes a point (the
// arithmetic rows expect "0.3"), and the last row shows that output read back unchanged.
void TestDecimal::plainNotation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("units");
    QTest::addColumn<int>("scale");

    QTest::newRow("point is the decimal point") << "1.234" << qint64(1234) << 3;
    QTest::newRow("comma too") << "-12,50" << qint64(-1250) << 2;
    QTest::newRow("written text reads back") << Decimal{-1250, 2}.toString() << qint64(-1250) << 2;
}

void TestDecimal::plainNotation()
{
    QFETCH(QString, text);
    QFETCH(qint64, units);
    QFETCH(int, scale);
    const auto parsed = Decimal::parse(text, -1, core::DecimalNotation::Plain);
    QVERIFY(parsed);
    QCOMPARE(parsed->units, units);
    QCOMPARE(parsed->scale, scale);
    // In plain notation a text with both marks is an error, while Turkish notation reads "1.234,5"
    // as grouped. The check does not depend on the row, so it repeats for each row.
    QVERIFY_THROWS_EXCEPTION(DecimalError,
                             (void)Decimal::parse(QStringLiteral("1.234,5"), -1, core::DecimalNotation::Plain));
}

// Sum and difference take the larger scale of the two operands, so 3 and -1.50 give "1.50". The
// product is rounded to 4 decimals half away from zero: -0.0105 times 0.5 is -0.00525, which
// becomes "-0.0053".
void TestDecimal::arithmetic_data()
{
    QTest::addColumn<Decimal>("a");
    QTest::addColumn<Decimal>("b");
    QTest::addColumn<QString>("sum");
    QTest::addColumn<QString>("difference");
    QTest::addColumn<QString>("productAtFour");

    // clang-format off
    QTest::newRow("0.1 and 0.2 are exact") << plain("0.1") << plain("0.2") << "0.3" << "-0.1" << "0.0200";
    QTest::newRow("scales align to the larger") << plain("12.5") << plain("0.125") << "12.625" << "12.375"
                                                << "1.5625";
    QTest::newRow("whole and decimal") << plain("3") << plain("-1.50") << "1.50" << "4.50" << "-4.5000";
    QTest::newRow("negative product rounds away from zero")
        << plain("-0.0105") << plain("0.5") << "0.4895" << "-0.5105" << "-0.0053";
    // Both operands are at scale 9, so their units multiply to about 1.23e27 before rescaling, far
    // beyond 64 bits. The exact product 1234567891.358024679… must still round to 1234567891.3580.
    QTest::newRow("product beyond 64 bits before rounding")
        << plain("123456789.123456789") << plain("10.000000001") << "123456799.123456790" << "123456779.123456788" << "1234567891.3580";
    // clang-format on
}

// Results are compared as toString text, so the scale counts as well as the value: "1.50" would
// not equal "1.5".
void TestDecimal::arithmetic()
{
    QFETCH(Decimal, a);
    QFETCH(Decimal, b);
    QFETCH(QString, sum);
    QFETCH(QString, difference);
    QFETCH(QString, productAtFour);
    QCOMPARE((a + b).toString(), sum);
    QCOMPARE((a - b).toString(), difference);
    QCOMPARE(a.multiplied(b, 4).toString(), productAtFour);
}

// rescaled rounds half away from zero when it drops decimals and pads with zeros when it adds
// them.
void TestDecimal::roundsHalfAwayFromZero_data()
{
    QTest::addColumn<Decimal>("value");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("expected");

    QTest::newRow("half up") << plain("1.005") << 2 << "1.01";
    QTest::newRow("negative half away from zero") << plain("-1.005") << 2 << "-1.01";
    // Rounding is done once from the full value. Stepping through three decimals first would give
    // -2.675 and then -2.68.
    QTest::newRow("below half") << plain("-2.6749") << 2 << "-2.67";
    // The carry runs through every nine and the scale stays at 3, so the text is "10.000".
    QTest::newRow("carry through nines") << plain("9.9995") << 3 << "10.000";
    // A negative value that rounds to zero prints without a minus sign.
    QTest::newRow("negative to zero") << plain("-0.004") << 2 << "0.00";
    QTest::newRow("to a whole number") << plain("-0.5") << 0 << "-1";
    QTest::newRow("grows with zeros") << plain("7.5") << 4 << "7.5000";
}

void TestDecimal::roundsHalfAwayFromZero()
{
    QFETCH(Decimal, value);
    QFETCH(int, scale);
    QFETCH(QString, expected);
    QCOMPARE(value.rescaled(scale).toString(), expected);
}

void TestDecimal::comparesByValue()
{
    QCOMPARE(plain("1.5"), plain("1.500"));
    QVERIFY(plain("-0.01") < plain("0"));
    // The right side has 18 decimals. Aligning 2 to that scale gives 2e18 units, which still fits
    // in 64 bits.
    QVERIFY(plain("2") > plain("1.999999999999999999"));
    // Aligning these to one scale needs more than 64 bits; comparing must not refuse them.
    const qint64 most = std::numeric_limits<qint64>::max();
    QVERIFY((Decimal{most, 0} > Decimal{most, 18}));
}

// Each row holds a callable that the test runs and expects to throw with the given message.
void TestDecimal::refusesWhatDoesNotFit_data()
{
    QTest::addColumn<std::function<Decimal()>>("operation");
    QTest::addColumn<QString>("message");

    const Decimal largest{std::numeric_limits<qint64>::max(), 0};
    const QString tooBig = QStringLiteral("Sayı çok büyük.");
    QTest::newRow("sum") << std::function<Decimal()>([=] { return largest + plain("1"); }) << tooBig;
    // -1 minus the largest value is exactly the qint64 minimum, -9223372036854775808. Subtracting
    // 2 more goes past it.
    QTest::newRow("difference") << std::function<Decimal()>([=] { return plain("-1") - largest - plain("2"); })
                                << tooBig;
    // Aligning the largest value to scale 1 needs ten times its units, so this fails even though
    // the added amount is small.
    QTest::newRow("sum at a finer scale") << std::function<Decimal()>([=] { return largest + plain("0.1"); }) << tooBig;
    QTest::newRow("product") << std::function<Decimal()>([=] { return largest.multiplied(plain("2"), 0); }) << tooBig;
    // The limit of 18 decimals applies even to a value that would fit, here 1 rescaled to 19
    // places.
    QTest::newRow("more decimals than any number holds")
        << std::function<Decimal()>([] { return plain("1").rescaled(19); })
        << QStringLiteral("Bir sayı en çok 18 ondalık basamak tutabilir.");
}

// The operation must throw; a normal return ends in QFAIL, and otherwise the message is compared.
void TestDecimal::refusesWhatDoesNotFit()
{
    QFETCH(std::function<Decimal()>, operation);
    QFETCH(QString, message);
    try {
        (void)operation();
        QFAIL("no error");
    } catch (const DecimalError& e) {
        QCOMPARE(e.message(), message);
    }
}

// The tests need no application object. The .moc include supplies the meta-object code for the
// Q_OBJECT class declared in this file.
QTEST_APPLESS_MAIN(TestDecimal)
#include "tst_decimal.moc"
