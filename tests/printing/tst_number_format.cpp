/*
 * Checks that a number pattern keeps the literal text around its run of placeholders, and that the
 * printed formatter (NumberFormat) and the screen formatter (DisplayFormat) give the same string
 * for it. It also checks that the unit-price format taken from the default invoice template prints
 * a stored decimal with only the digits it carries. Each `_data` slot adds rows that its matching
 * slot fetches by column name. Values enter as plain decimal text through plainDecimal, and the
 * results use a comma for decimals and a point for grouping.
 */
#include "core/display_format.h"
#include "printing/number_format.h"
#include "printing/template_reader.h"
#include "report_number.h"
#include "sample_invoice.h"

#include <QtTest>

using report::NumberFormat;

namespace {

// The same number as the screen formats take it.
QString onScreen(const QString& pattern, const QString& text)
{
    return core::DisplayFormat(pattern).formatNumber(plainDecimal(text));
}

// The number format the default template gives the printed unit price.
QString unitPriceFormat()
{
    // The default template is read from disk on every call. The data bands are scanned in order,
    // and the first text object whose text mentions BIRIM_FIYAT supplies the number pattern.
    const report::ReportTemplate invoice = report::readTemplateFile(sample_invoice::defaultTemplatePath());
    for (const report::DataBand& data : invoice.dataBands) {
        for (const report::ReportObject& object : data.band.objects) {
            const auto* text = std::get_if<report::TextObject>(&object);
            if (text && text->text.contains(QStringLiteral("BIRIM_FIYAT")))
                return text->format.number;
        }
    }
    // An empty pattern comes back when no text object matches.
    return {};
}

} // namespace

class tst_number_format : public QObject {
    Q_OBJECT
private slots:
    void literalTextIsKept_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        // clang-format off
        QTest::newRow("suffix with a point") << ",0.00 TL." << "1234.5" << "1.234,50 TL.";
        QTest::newRow("prefix with a point") << "No. 0" << "1234.5" << "No. 1235";
        QTest::newRow("prefix and suffix") << "Tutar: ,0.00 TL" << "1234.5" << "Tutar: 1.234,50 TL";
        QTest::newRow("quoted placeholders") << "\"No. 0\" 0" << "7" << "No. 0 7";
        // One decimal place turns 2.25 into 2,3, and the second point is not part of the run, so
        // it is printed literally.
        QTest::newRow("second point ends the run") << "0.0." << "2.25" << "2,3.";
        // The optional # digits drop the zero decimals of 18.00, which leaves "%18".
        QTest::newRow("percent before") << "%0.##" << "18.00" << "%18";
        QTest::newRow("plain grouping") << ",0.00" << "1234567.891" << "1.234.567,89";
        // clang-format on
    }

    // Printed and on screen alike: only a run of placeholders is the pattern.
    void literalTextIsKept()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        // The same pattern and value go through both formatters, and each must match the expected
        // string.
        const QString printed = NumberFormat::parse(pattern).format(plainDecimal(value));
        QCOMPARE(printed, expected);
        QCOMPARE(onScreen(pattern, value), expected);
    }

    void unitPricePrintsItsStoredDecimals_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        // clang-format off
        QTest::newRow("trailing zeros go") << "1.2500" << "1,25";
        QTest::newRow("four decimals") << "7.3333" << "7,3333";
        // The stored four decimals are printed as they are, without rounding 2.7499 to 2,75.
        QTest::newRow("not rounded up to look even") << "2.7499" << "2,7499";
        QTest::newRow("two decimals") << "2.7500" << "2,75";
        QTest::newRow("whole") << "100.0000" << "100";
        QTest::newRow("grouped") << "12345.6000" << "12.345,6";
        QTest::newRow("negative") << "-0.5000" << "-0,5";
        // clang-format on
    }

    void unitPricePrintsItsStoredDecimals()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        // The pattern comes from the shipped template, so a change to that template's unit-price
        // format changes what these rows expect.
        QCOMPARE(NumberFormat::parse(unitPriceFormat()).format(plainDecimal(stored)), expected);
    }
};

QTEST_MAIN(tst_number_format)
#include "tst_number_format.moc"
