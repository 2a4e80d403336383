#include "core/amount_in_words.h"

#include <QTest>

#include <limits>

using core::amountInWords;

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
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("expected");

    QTest::newRow("zero") << 0.0 << QStringLiteral(".TL / .Kr ");
    QTest::newRow("negative zero is not negative") << -0.0 << QStringLiteral(".TL / .Kr ");
    QTest::newRow("1") << 1.0 << QStringLiteral("BİR.TL / .Kr ");
    QTest::newRow("10") << 10.0 << QStringLiteral("ON.TL / .Kr ");
    QTest::newRow("100 has no BİR") << 100.0 << QStringLiteral("YÜZ.TL / .Kr ");
    QTest::newRow("205") << 205.0 << QStringLiteral("İKİYÜZBEŞ.TL / .Kr ");
    QTest::newRow("1000 has no BİR") << 1000.0 << QStringLiteral("BİN.TL / .Kr ");
    QTest::newRow("1001") << 1001.0 << QStringLiteral("BİNBİR.TL / .Kr ");
    QTest::newRow("2000") << 2000.0 << QStringLiteral("İKİBİN.TL / .Kr ");
    QTest::newRow("11000 keeps BİR") << 11000.0 << QStringLiteral("ONBİRBİN.TL / .Kr ");
    QTest::newRow("101000 keeps BİR") << 101000.0 << QStringLiteral("YÜZBİRBİN.TL / .Kr ");
    QTest::newRow("1000000 keeps BİR") << 1000000.0 << QStringLiteral("BİRMİLYON.TL / .Kr ");
    QTest::newRow("1000000000") << 1000000000.0 << QStringLiteral("BİRMİLYAR.TL / .Kr ");
    QTest::newRow("thousands rule inside a larger amount")
        << 1000001000.0 << QStringLiteral("BİRMİLYARBİN.TL / .Kr ");
    QTest::newRow("1000.5") << 1000.5 << QStringLiteral("BİN.TL / ELLİ.Kr ");
    QTest::newRow("1000000.01") << 1000000.01 << QStringLiteral("BİRMİLYON.TL / BİR.Kr ");
    QTest::newRow("1234567.89")
        << 1234567.89
        << QStringLiteral("BİRMİLYONİKİYÜZOTUZDÖRTBİNBEŞYÜZALTMIŞYEDİ.TL / SEKSENDOKUZ.Kr ");
    QTest::newRow("0.75") << 0.75 << QStringLiteral(".TL / YETMİŞBEŞ.Kr ");
    QTest::newRow("0.05") << 0.05 << QStringLiteral(".TL / BEŞ.Kr ");
    QTest::newRow("0.29 rounds to 15 digits before cutting")
        << 0.29 << QStringLiteral(".TL / YİRMİDOKUZ.Kr ");
    QTest::newRow("single decimal") << 12.3 << QStringLiteral("ONİKİ.TL / OTUZ.Kr ");
    QTest::newRow("kuruş cut, not rounded") << 10.999 << QStringLiteral("ON.TL / DOKSANDOKUZ.Kr ");
    QTest::newRow("1.005 has kuruş 00") << 1.005 << QStringLiteral("BİR.TL / .Kr ");
    QTest::newRow("smallest spellable") << 0.0001 << QStringLiteral(".TL / .Kr ");
    QTest::newRow("negative") << -250.5 << QStringLiteral("EKSİ İKİYÜZELLİ.TL / ELLİ.Kr ");
    QTest::newRow("negative below one lira") << -0.5 << QStringLiteral("EKSİ .TL / ELLİ.Kr ");
    QTest::newRow("14 integer digits keep one decimal")
        << 12345678901234.56
        << QStringLiteral("ONİKİTRİLYONÜÇYÜZKIRKBEŞMİLYARALTIYÜZYETMİŞSEKİZMİLYON"
                          "DOKUZYÜZBİRBİNİKİYÜZOTUZDÖRT.TL / ALTMIŞ.Kr ");
    QTest::newRow("15 integer digits round the lira")
        << 123456789012345.67
        << QStringLiteral("YÜZYİRMİÜÇTRİLYONDÖRTYÜZELLİALTIMİLYARYEDİYÜZSEKSENDOKUZMİLYON"
                          "ONİKİBİNÜÇYÜZKIRKALTI.TL / .Kr ");
    QTest::newRow("largest spellable")
        << 999999999999999.0
        << QStringLiteral("DOKUZYÜZDOKSANDOKUZTRİLYONDOKUZYÜZDOKSANDOKUZMİLYAR"
                          "DOKUZYÜZDOKSANDOKUZMİLYONDOKUZYÜZDOKSANDOKUZBİN"
                          "DOKUZYÜZDOKSANDOKUZ.TL / .Kr ");
}

void TestAmountInWords::fullForm()
{
    QFETCH(double, amount);
    QFETCH(QString, expected);
    QCOMPARE(amountInWords(core::AmountFormFull, amount), expected);
}

void TestAmountInWords::otherForms_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("expected");

    QTest::newRow("lira form")
        << core::AmountFormLira << 1234567.89
        << QStringLiteral("BİRMİLYONİKİYÜZOTUZDÖRTBİNBEŞYÜZALTMIŞYEDİ.TL ");
    QTest::newRow("kuruş form") << core::AmountFormKurus << 1234567.89
                                << QStringLiteral("SEKSENDOKUZ.Kr ");
    QTest::newRow("lira form keeps the sign")
        << core::AmountFormLira << -250.5 << QStringLiteral("EKSİ İKİYÜZELLİ.TL ");
    QTest::newRow("kuruş form drops the sign") << core::AmountFormKurus << -250.5
                                               << QStringLiteral("ELLİ.Kr ");
    QTest::newRow("lira marker without words") << core::AmountFormLira << 0.5
                                               << QStringLiteral(".TL ");
    QTest::newRow("sign without lira words") << core::AmountFormLira << -0.5
                                             << QStringLiteral("EKSİ .TL ");
    QTest::newRow("kuruş marker without words") << core::AmountFormKurus << 5.0
                                                << QStringLiteral(".Kr ");
    QTest::newRow("selector below range") << -1 << 1234567.89 << QString();
    QTest::newRow("selector above range") << 3 << 1234567.89 << QString();
}

void TestAmountInWords::otherForms()
{
    QFETCH(int, form);
    QFETCH(double, amount);
    QFETCH(QString, expected);
    QCOMPARE(amountInWords(form, amount), expected);
}

void TestAmountInWords::outOfRangeThrows_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<double>("amount");

    QTest::newRow("10^15") << core::AmountFormFull << 1e15;
    QTest::newRow("rounds up to 10^15") << core::AmountFormFull << 999999999999999.5;
    QTest::newRow("negative 10^15") << core::AmountFormFull << -1e15;
    QTest::newRow("below 0.0001") << core::AmountFormFull << 0.00001;
    QTest::newRow("tiny with a mantissa, lira form") << core::AmountFormLira << 0.000015;
    QTest::newRow("tiny with a mantissa, kuruş form") << core::AmountFormKurus << 0.000015;
    QTest::newRow("NaN") << core::AmountFormFull << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("infinity") << core::AmountFormFull << std::numeric_limits<double>::infinity();
}

void TestAmountInWords::outOfRangeThrows()
{
    QFETCH(int, form);
    QFETCH(double, amount);
    QVERIFY_THROWS_EXCEPTION(core::AmountConversionError, amountInWords(form, amount));
}

QTEST_APPLESS_MAIN(TestAmountInWords)
#include "tst_amount_in_words.moc"
