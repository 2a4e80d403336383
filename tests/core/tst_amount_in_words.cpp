/*
 * Checks how amountInWords spells a Decimal amount in Turkish words in the full, lira-only and
 * kuruş-only forms. It also checks that amounts outside the spellable range throw
 * AmountConversionError and that unknown form selectors return an empty string. Each test runs
 * over a table of rows. The amounts are given as decimal text, so no binary floating-point
 * rounding enters the inputs.
 */
#include "core/amount_in_words.h"

#include <QTest>

using core::amountInWords;
using core::Decimal;

// Registering Decimal as a metatype lets it be used as a column type in the data tables below.
Q_DECLARE_METATYPE(core::Decimal)

namespace {

// Parses plain-notation text so that each row can state its amount as an exact decimal literal
// rather than a double.
Decimal amount(const char* text)
{
    return *Decimal::parse(QString::fromLatin1(text), -1, core::DecimalNotation::Plain);
}

} // namespace

class TestAmountInWords : public QObject {
    Q_OBJECT

private slots:
    void fullForm_data();
    void fullForm();
    void otherForms_data();
    void otherForms();
    void outOfRangeThrows_data();
    void outOfRangeThrows();
};

void TestAmountInWords::fullForm_data()
{
    QTest::addColumn<Decimal>("amount");
    QTest::addColumn<QString>("expected");

    // The full form is the lira words, ".TL / ", the kuruş words and ".Kr ". A zero part leaves
    // its words empty but keeps its marker, and minus zero gets no sign.
    QTest::newRow("zero") << amount("0") << QStringLiteral(".TL / .Kr ");
    QTest::newRow("negative zero is not negative") << amount("-0.00") << QStringLiteral(".TL / .Kr ");
    QTest::newRow("1") << amount("1") << QStringLiteral("BİR.TL / .Kr ");
    QTest::newRow("10") << amount("10") << QStringLiteral("ON.TL / .Kr ");
    // BİR is dropped before YÜZ, and before BİN only when the whole thousands group is one: 1000
    // gives BİN, but 11000 and 101000 keep the BİR of ONBİR and YÜZBİR, and a million is
    // BİRMİLYON.
    QTest::newRow("100 has no BİR") << amount("100") << QStringLiteral("YÜZ.TL / .Kr ");
    QTest::newRow("205") << amount("205") << QStringLiteral("İKİYÜZBEŞ.TL / .Kr ");
    QTest::newRow("1000 has no BİR") << amount("1000") << QStringLiteral("BİN.TL / .Kr ");
    QTest::newRow("1001") << amount("1001") << QStringLiteral("BİNBİR.TL / .Kr ");
    QTest::newRow("2000") << amount("2000") << QStringLiteral("İKİBİN.TL / .Kr ");
    QTest::newRow("11000 keeps BİR") << amount("11000") << QStringLiteral("ONBİRBİN.TL / .Kr ");
    QTest::newRow("101000 keeps BİR") << amount("101000") << QStringLiteral("YÜZBİRBİN.TL / .Kr ");
    QTest::newRow("1000000 keeps BİR") << amount("1000000") << QStringLiteral("BİRMİLYON.TL / .Kr ");
    QTest::newRow("1000000000") << amount("1000000000") << QStringLiteral("BİRMİLYAR.TL / .Kr ");
    // 1000001000 splits into the groups 1, 000, 001, 000. The thousands group is exactly one, so
    // it reads BİN after BİRMİLYAR, and the empty millions group adds no words.
    QTest::newRow("thousands rule inside a larger amount")
        << amount("1000001000") << QStringLiteral("BİRMİLYARBİN.TL / .Kr ");
    QTest::newRow("1000.5") << amount("1000.5") << QStringLiteral("BİN.TL / ELLİ.Kr ");
    QTest::newRow("1000000.01") << amount("1000000.01") << QStringLiteral("BİRMİLYON.TL / BİR.Kr ");
    QTest::newRow("1234567.89") << amount("1234567.89")
                                << QStringLiteral("BİRMİLYONİKİYÜZOTUZDÖRTBİNBEŞYÜZALTMIŞYEDİ.TL / SEKSENDOKUZ.Kr ");
    QTest::newRow("0.75") << amount("0.75") << QStringLiteral(".TL / YETMİŞBEŞ.Kr ");
    QTest::newRow("0.05") << amount("0.05") << QStringLiteral(".TL / BEŞ.Kr ");
    // As a double, 0.29 lies slightly below 0.29, so cutting it would give 28. The Decimal keeps
    // 29.
    QTest::newRow("0.29 keeps its 29 kuruş") << amount("0.29") << QStringLiteral(".TL / YİRMİDOKUZ.Kr ");
    // Kuruş are the first two decimals, cut rather than rounded: 12.3 reads as 30, 10.999 as 99,
    // and 1.005 as 00, which leaves the kuruş words empty.
    QTest::newRow("single decimal") << amount("12.3") << QStringLiteral("ONİKİ.TL / OTUZ.Kr ");
    QTest::newRow("kuruş cut, not rounded") << amount("10.999") << QStringLiteral("ON.TL / DOKSANDOKUZ.Kr ");
    QTest::newRow("1.005 has kuruş 00") << amount("1.005") << QStringLiteral("BİR.TL / .Kr ");
    QTest::newRow("a fraction of a kuruş is cut") << amount("0.0001") << QStringLiteral(".TL / .Kr ");
    // The sum is formed in Decimal, so it is exactly 0.3 and gives OTUZ kuruş.
    QTest::newRow("a sum that binary fractions would miss")
        << amount("0.1") + amount("0.2") << QStringLiteral(".TL / OTUZ.Kr ");
    // A negative amount is prefixed with "EKSİ " and a space, even when the lira words are empty,
    // as with -0.5.
    QTest::newRow("negative") << amount("-250.5") << QStringLiteral("EKSİ İKİYÜZELLİ.TL / ELLİ.Kr ");
    QTest::newRow("negative below one lira") << amount("-0.5") << QStringLiteral("EKSİ .TL / ELLİ.Kr ");
    QTest::newRow("14 integer digits keep their kuruş")
        << amount("12345678901234.56")
        << QStringLiteral("ONİKİTRİLYONÜÇYÜZKIRKBEŞMİLYARALTIYÜZYETMİŞSEKİZMİLYON"
                          "DOKUZYÜZBİRBİNİKİYÜZOTUZDÖRT.TL / ELLİALTI.Kr ");
    QTest::newRow("15 integer digits keep their kuruş")
        << amount("123456789012345.67")
        << QStringLiteral("YÜZYİRMİÜÇTRİLYONDÖRTYÜZELLİALTIMİLYARYEDİYÜZSEKSENDOKUZMİLYON"
                          "ONİKİBİNÜÇYÜZKIRKBEŞ.TL / ALTMIŞYEDİ.Kr ");
    // This is the top of the range: fifteen integer digits, with trillions as the largest group.
    // 10^15 throws, as outOfRangeThrows checks.
    QTest::newRow("largest spellable") << amount("999999999999999.99")
                                       << QStringLiteral("DOKUZYÜZDOKSANDOKUZTRİLYONDOKUZYÜZDOKSANDOKUZMİLYAR"
                                                         "DOKUZYÜZDOKSANDOKUZMİLYONDOKUZYÜZDOKSANDOKUZBİN"
                                                         "DOKUZYÜZDOKSANDOKUZ.TL / DOKSANDOKUZ.Kr ");
}

void TestAmountInWords::fullForm()
{
    QFETCH(Decimal, amount);
    QFETCH(QString, expected);
    QCOMPARE(amountInWords(core::AmountFormFull, amount), expected);
}

void TestAmountInWords::otherForms_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<Decimal>("amount");
    QTest::addColumn<QString>("expected");

    // The lira form is the full form cut after ".TL ". The kuruş form is only the part after " /
    // ".
    QTest::newRow("lira form") << core::AmountFormLira << amount("1234567.89")
                               << QStringLiteral("BİRMİLYONİKİYÜZOTUZDÖRTBİNBEŞYÜZALTMIŞYEDİ.TL ");
    QTest::newRow("kuruş form") << core::AmountFormKurus << amount("1234567.89") << QStringLiteral("SEKSENDOKUZ.Kr ");
    QTest::newRow("lira form keeps the sign")
        << core::AmountFormLira << amount("-250.5") << QStringLiteral("EKSİ İKİYÜZELLİ.TL ");
    // The kuruş form gives no EKSİ, so -250.5 and 250.5 read the same there.
    QTest::newRow("kuruş form drops the sign")
        << core::AmountFormKurus << amount("-250.5") << QStringLiteral("ELLİ.Kr ");
    QTest::newRow("lira marker without words") << core::AmountFormLira << amount("0.5") << QStringLiteral(".TL ");
    QTest::newRow("sign without lira words") << core::AmountFormLira << amount("-0.5") << QStringLiteral("EKSİ .TL ");
    QTest::newRow("kuruş marker without words") << core::AmountFormKurus << amount("5") << QStringLiteral(".Kr ");
    // A selector outside the three named forms returns an empty string instead of throwing.
    QTest::newRow("selector below range") << -1 << amount("1234567.89") << QString();
    QTest::newRow("selector above range") << 3 << amount("1234567.89") << QString();
}

void TestAmountInWords::otherForms()
{
    QFETCH(int, form);
    QFETCH(Decimal, amount);
    QFETCH(QString, expected);
    QCOMPARE(amountInWords(form, amount), expected);
}

void TestAmountInWords::outOfRangeThrows_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<Decimal>("amount");

    // The range check applies whatever the form. 10^15 throws even when its decimals are all zero.
    // Amounts finer than four decimal places throw, although 0.0001 itself is accepted and cut to
    // zero kuruş.
    QTest::newRow("10^15") << core::AmountFormFull << amount("1000000000000000");
    QTest::newRow("10^15 with decimals") << core::AmountFormFull << amount("1000000000000000.00");
    QTest::newRow("negative 10^15") << core::AmountFormFull << amount("-1000000000000000");
    QTest::newRow("below 0.0001") << core::AmountFormFull << amount("0.00001");
    QTest::newRow("tiny with a mantissa, lira form") << core::AmountFormLira << amount("0.000015");
    QTest::newRow("tiny negative, kuruş form") << core::AmountFormKurus << amount("-0.000015");
    // The largest signed 64-bit value also throws in the kuruş form, so that form still checks the
    // integer part it does not spell.
    QTest::newRow("largest number, lira form") << core::AmountFormLira << amount("9223372036854775807");
    QTest::newRow("largest number, kuruş form") << core::AmountFormKurus << amount("9223372036854775807");
}

void TestAmountInWords::outOfRangeThrows()
{
    QFETCH(int, form);
    QFETCH(Decimal, amount);
    // Only AmountConversionError passes. Any other exception type, or no exception at all, fails
    // the row.
    QVERIFY_THROWS_EXCEPTION(core::AmountConversionError, amountInWords(form, amount));
}

QTEST_APPLESS_MAIN(TestAmountInWords)
#include "tst_amount_in_words.moc"
