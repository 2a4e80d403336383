/*
 * Qt Test cases for core::DisplayFormat, which turns a pattern string into display text.
 * exactNumbers builds a Decimal from units and scale and compares formatNumber's output with the
 * expected text. datesAndTimes does the same with formatDateTime. decimals checks the decimal
 * count a pattern declares, the defaults of an empty format, and the output for an invalid date.
 * Numbers come out with points grouping thousands and a comma before the decimals.
 */
#include "core/display_format.h"

#include <QTest>

#include <limits>

using core::DisplayFormat;

class TestDisplayFormat : public QObject {
    Q_OBJECT

private slots:
    void exactNumbers_data();
    void exactNumbers();
    void datesAndTimes_data();
    void datesAndTimes();
    void decimals();
};

namespace {

// Sections split by ';' give the positive form, then the negative form, then an optional zero
// form. A leading ',' turns on grouping, zeros after '.' fix the decimal count, and a trailing
// blank is copied into the output. For example, kQuantity with units 123456789 at scale 2 gives
// "1.234.567,89 ".
const QString kQuantity = QStringLiteral(",0.00 ;-,0.00 ");
const QString kPrice = QStringLiteral(",0.00;-,0.00");
const QString kTaxBase = QStringLiteral(",0.0000 ;-,0.0000 ");

} // namespace

void TestDisplayFormat::exactNumbers_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<qint64>("units");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("expected");

    QTest::newRow("grouped with trailing blank") << kQuantity << qint64(123456789) << 2 << "1.234.567,89 ";
    QTest::newRow("negative section writes its minus") << kQuantity << qint64(-123456789) << 2 << "-1.234.567,89 ";
    QTest::newRow("zero") << kQuantity << qint64(0) << 2 << "0,00 ";
    QTest::newRow("below one keeps its zero") << kPrice << qint64(7) << 2 << "0,07";
    // 12.345 rounds half away from zero to 12,35. The next rows show that -12.345 gives -12,35,
    // and that 12.3449 rounds once, straight to 12,34.
    QTest::newRow("half rounds up") << kPrice << qint64(12345) << 3 << "12,35";
    QTest::newRow("negative half rounds away from zero") << kPrice << qint64(-12345) << 3 << "-12,35";
    QTest::newRow("below half rounds down") << kPrice << qint64(123449) << 4 << "12,34";
    QTest::newRow("carry into a new group") << kPrice << qint64(999995) << 3 << "1.000,00";
    // -0.004 rounds to zero and is written with the positive section, so no minus sign appears.
    QTest::newRow("negative that rounds to zero is zero") << kPrice << qint64(-4) << 3 << "0,00";
    QTest::newRow("fewer decimals are padded") << kTaxBase << qint64(12345) << 2 << "123,4500 ";
    QTest::newRow("four decimals rounded") << kTaxBase << qint64(1234567891) << 6 << "1.234,5679 ";
    // With a single section, a negative value uses that pattern with a minus in front, so -1.5
    // gives "-1,50".
    QTest::newRow("no negative section") << "0.00" << qint64(-15) << 1 << "-1,50";
    QTest::newRow("optional digits") << "#,##0.##" << qint64(12345) << 1 << "1.234,5";
    QTest::newRow("quoted literal") << "0.00\" TL\"" << qint64(125) << 1 << "12,50 TL";
    QTest::newRow("zero section") << "0.00;-0.00;'yok'" << qint64(0) << 2 << "yok";
    QTest::newRow("largest") << ",0.00" << std::numeric_limits<qint64>::max() << 2 << "92.233.720.368.547.758,07";
    // The qint64 minimum must print every digit in groups, with its own sign.
    QTest::newRow("smallest") << ",0;-,0" << std::numeric_limits<qint64>::min() << 0 << "-9.223.372.036.854.775.808";
    // An empty pattern writes only the decimals the value needs, so 12.50 prints as "12,5".
    QTest::newRow("general drops trailing zeros") << "" << qint64(1250) << 2 << "12,5";
    QTest::newRow("general negative") << "" << qint64(-7) << 0 << "-7";
    QTest::newRow("default of two decimals")
        << DisplayFormat::forScale(2).pattern() << qint64(1234500) << 2 << "12.345,00";
    // forScale(0) yields a pattern without grouping, while forScale(2) groups and keeps two
    // decimals.
    QTest::newRow("default of an integer is plain")
        << DisplayFormat::forScale(0).pattern() << qint64(123456) << 0 << "123456";
}

void TestDisplayFormat::exactNumbers()
{
    QFETCH(QString, pattern);
    QFETCH(qint64, units);
    QFETCH(int, scale);
    QFETCH(QString, expected);
    QCOMPARE(DisplayFormat(pattern).formatNumber(core::Decimal{units, scale}), expected);
}

// "mm" means the month unless it follows an hour, where it means the minute; "nn" is always the
// minute. Day and month names are in Turkish. The "/" in a pattern is written as the date
// separator ".".
void TestDisplayFormat::datesAndTimes_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QDateTime>("value");
    QTest::addColumn<QString>("expected");

    const QDateTime value(QDate(2024, 3, 5), QTime(14, 5, 33));
    QTest::newRow("mm is the month in a date") << "dd.mm.yyyy" << value << "05.03.2024";
    QTest::newRow("mm after an hour is the minute") << "HH:mm " << value << "14:05 ";
    QTest::newRow("short forms and the date separator") << "d/m/yy" << value << "5.3.24";
    QTest::newRow("names in Turkish") << "dd mmmm yyyy dddd" << value << "05 Mart 2024 Salı";
    QTest::newRow("nn is the minute") << "hh:nn:ss" << value << "14:05:33";
    QTest::newRow("empty is date and time") << "" << value << "05.03.2024 14:05:33";
}

void TestDisplayFormat::datesAndTimes()
{
    QFETCH(QString, pattern);
    QFETCH(QDateTime, value);
    QFETCH(QString, expected);
    QCOMPARE(DisplayFormat(pattern).formatDateTime(value), expected);
}

// decimals counts the fixed decimals a pattern declares and gives -1 when the pattern has none. A
// default format writes dates as day.month.year, writes times with seconds, and writes an invalid
// date as empty text.
void TestDisplayFormat::decimals()
{
    QCOMPARE(DisplayFormat(kQuantity).decimals(), 2);
    QCOMPARE(DisplayFormat(kTaxBase).decimals(), 4);
    QCOMPARE(DisplayFormat().decimals(), -1);
    QCOMPARE(DisplayFormat().formatDate(QDate(2024, 12, 31)), QStringLiteral("31.12.2024"));
    QCOMPARE(DisplayFormat().formatTime(QTime(9, 7, 3)), QStringLiteral("09:07:03"));
    QCOMPARE(DisplayFormat().formatDate(QDate()), QString());
}

QTEST_APPLESS_MAIN(TestDisplayFormat)
#include "tst_display_format.moc"
