#include "core/display_format.h"

#include <QTest>

#include <limits>

using core::DisplayFormat;
using core::ScaledNumber;

class TestDisplayFormat : public QObject {
    Q_OBJECT

private slots:
    void exactNumbers_data();
    void exactNumbers();
    void doubles_data();
    void doubles();
    void datesAndTimes_data();
    void datesAndTimes();
    void decimals();
    void parsesTurkishNumbers_data();
    void parsesTurkishNumbers();
    void blankIsNoNumber();
    void rejectsWhatIsNoNumber_data();
    void rejectsWhatIsNoNumber();
    void longNumbersNeverOverflow_data();
    void longNumbersNeverOverflow();
};

namespace {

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
    QTest::newRow("half rounds up") << kPrice << qint64(12345) << 3 << "12,35";
    QTest::newRow("negative half rounds away from zero") << kPrice << qint64(-12345) << 3 << "-12,35";
    QTest::newRow("below half rounds down") << kPrice << qint64(123449) << 4 << "12,34";
    QTest::newRow("carry into a new group") << kPrice << qint64(999995) << 3 << "1.000,00";
    QTest::newRow("negative that rounds to zero is zero") << kPrice << qint64(-4) << 3 << "0,00";
    QTest::newRow("fewer decimals are padded") << kTaxBase << qint64(12345) << 2 << "123,4500 ";
    QTest::newRow("four decimals rounded") << kTaxBase << qint64(1234567891) << 6 << "1.234,5679 ";
    QTest::newRow("no negative section") << "0.00" << qint64(-15) << 1 << "-1,50";
    QTest::newRow("optional digits") << "#,##0.##" << qint64(12345) << 1 << "1.234,5";
    QTest::newRow("quoted literal") << "0.00\" TL\"" << qint64(125) << 1 << "12,50 TL";
    QTest::newRow("zero section") << "0.00;-0.00;'yok'" << qint64(0) << 2 << "yok";
    QTest::newRow("largest") << ",0.00" << std::numeric_limits<qint64>::max() << 2 << "92.233.720.368.547.758,07";
    QTest::newRow("smallest") << ",0;-,0" << std::numeric_limits<qint64>::min() << 0 << "-9.223.372.036.854.775.808";
    QTest::newRow("general drops trailing zeros") << "" << qint64(1250) << 2 << "12,5";
    QTest::newRow("general negative") << "" << qint64(-7) << 0 << "-7";
    QTest::newRow("default of two decimals") << DisplayFormat::forScale(2).pattern() << qint64(1234500) << 2
                                             << "12.345,00";
    QTest::newRow("default of an integer is plain") << DisplayFormat::forScale(0).pattern() << qint64(123456) << 0
                                                    << "123456";
}

void TestDisplayFormat::exactNumbers()
{
    QFETCH(QString, pattern);
    QFETCH(qint64, units);
    QFETCH(int, scale);
    QFETCH(QString, expected);
    QCOMPARE(DisplayFormat(pattern).formatNumber(units, scale), expected);
}

void TestDisplayFormat::doubles_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("grouped") << kQuantity << 1234.5 << "1.234,50 ";
    QTest::newRow("negative") << kQuantity << -1234.5 << "-1.234,50 ";
    QTest::newRow("rounds as written, not as stored") << kPrice << 1.005 << "1,01";
    QTest::newRow("negative rounds away from zero") << kPrice << -2.675 << "-2,68";
    QTest::newRow("general reads 15 digits") << "" << 0.1 + 0.2 << "0,3";
    QTest::newRow("beyond 64 bits") << ",0" << 1e20 << "100.000.000.000.000.000.000";
}

void TestDisplayFormat::doubles()
{
    QFETCH(QString, pattern);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(DisplayFormat(pattern).formatNumber(value), expected);
}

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

void TestDisplayFormat::decimals()
{
    QCOMPARE(DisplayFormat(kQuantity).decimals(), 2);
    QCOMPARE(DisplayFormat(kTaxBase).decimals(), 4);
    QCOMPARE(DisplayFormat().decimals(), -1);
    QCOMPARE(DisplayFormat().formatDate(QDate(2024, 12, 31)), QStringLiteral("31.12.2024"));
    QCOMPARE(DisplayFormat().formatTime(QTime(9, 7, 3)), QStringLiteral("09:07:03"));
    QCOMPARE(DisplayFormat().formatDate(QDate()), QString());
}

void TestDisplayFormat::parsesTurkishNumbers_data()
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
    QTest::newRow("displayed text reads back") << " -1.234,50 " << qint64(-123450) << 2;
    QTest::newRow("no whole digits") << ",5" << qint64(5) << 1;
}

void TestDisplayFormat::parsesTurkishNumbers()
{
    QFETCH(QString, text);
    QFETCH(qint64, units);
    QFETCH(int, scale);
    const auto parsed = DisplayFormat::parseNumber(text);
    QVERIFY(parsed);
    QCOMPARE(parsed->units, units);
    QCOMPARE(parsed->scale, scale);
}

void TestDisplayFormat::blankIsNoNumber()
{
    QVERIFY(!DisplayFormat::parseNumber(QString()));
    QVERIFY(!DisplayFormat::parseNumber(QStringLiteral("   ")));
}

void TestDisplayFormat::rejectsWhatIsNoNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    const QString notANumber = QStringLiteral("'%1' geçerli bir sayı değil.");
    for (const char* text : {"abc", "12a", "1,2,3", "1.23,4", "1.2.3", "-", ",", "1 234", "--1"})
        QTest::newRow(text) << QString::fromLatin1(text) << notANumber.arg(QLatin1String(text));
    QTest::newRow("other digits") << QStringLiteral("١٢") << notANumber.arg(QStringLiteral("١٢"));
    QTest::newRow("too big") << "99999999999999999999" << "'99999999999999999999' sayısı çok büyük.";
}

void TestDisplayFormat::rejectsWhatIsNoNumber()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    try {
        (void)DisplayFormat::parseNumber(text);
        QFAIL("no error");
    } catch (const core::NumberFormatError& e) {
        QCOMPARE(e.message(), message);
    }
}

void TestDisplayFormat::longNumbersNeverOverflow_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxDecimals"); // the column's scale, -1 for none
    QTest::addColumn<qint64>("units");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("message"); // empty when the number is read

    const QString tooManyFor4 = QStringLiteral("'%1' kabul edilmedi: bu alana virgülden sonra en çok 4 basamak girilebilir.");
    const QString tooManyAtAll = QStringLiteral("'%1' kabul edilmedi: bu alana virgülden sonra en çok 18 basamak girilebilir.");
    const QString seventyDecimals = QStringLiteral("0,") + QString(69, u'0') + u'1';
    QTest::newRow("70 decimals") << seventyDecimals << -1 << qint64(0) << 0 << tooManyAtAll.arg(seventyDecimals);
    QTest::newRow("70 decimals, column of 4") << seventyDecimals << 4 << qint64(0) << 0 << tooManyFor4.arg(seventyDecimals);
    QTest::newRow("19 decimals") << "0,1234567890123456789" << -1 << qint64(0) << 0
                                 << tooManyAtAll.arg(QStringLiteral("0,1234567890123456789"));
    QTest::newRow("a 5 at the 19th decimal") << "0,0000000000000000005" << -1 << qint64(0) << 0
                                             << tooManyAtAll.arg(QStringLiteral("0,0000000000000000005"));
    QTest::newRow("18 decimals") << "-0,123456789012345678" << -1 << qint64(-123456789012345678) << 18 << QString();
    QTest::newRow("more decimals than the column") << "1,23456" << 4 << qint64(0) << 0
                                                   << tooManyFor4.arg(QStringLiteral("1,23456"));
    QTest::newRow("whole numbers only") << "30,5" << 0 << qint64(0) << 0
                                        << QStringLiteral("'30,5' kabul edilmedi: bu alana yalnızca tam sayı girilebilir.");
    QTest::newRow("trailing zeros carry no value") << "1,2345000000000000000000000" << 4 << qint64(12345) << 4 << QString();
    QTest::newRow("zeros within the column stay") << "1,50" << 4 << qint64(150) << 2 << QString();
    QTest::newRow("largest whole number") << "9.223.372.036.854.775.807" << -1
                                          << std::numeric_limits<qint64>::max() << 0 << QString();
    QTest::newRow("one more") << "9223372036854775808" << -1 << qint64(0) << 0
                              << QStringLiteral("'9223372036854775808' sayısı çok büyük.");
    QTest::newRow("big with decimals") << "1234567890123456,6789" << 4 << qint64(0) << 0
                                       << QStringLiteral("'1234567890123456,6789' sayısı çok büyük.");
    QTest::newRow("leading zeros") << "-000000000000000000000000000012" << -1 << qint64(-12) << 0 << QString();
}

void TestDisplayFormat::longNumbersNeverOverflow()
{
    QFETCH(QString, text);
    QFETCH(int, maxDecimals);
    QFETCH(qint64, units);
    QFETCH(int, scale);
    QFETCH(QString, message);
    try {
        const auto parsed = DisplayFormat::parseNumber(text, maxDecimals);
        QVERIFY2(message.isEmpty(), "no error");
        QVERIFY(parsed);
        QCOMPARE(parsed->units, units);
        QCOMPARE(parsed->scale, scale);
    } catch (const core::NumberFormatError& e) {
        QCOMPARE(e.message(), message);
    }
}

QTEST_APPLESS_MAIN(TestDisplayFormat)
#include "tst_display_format.moc"
