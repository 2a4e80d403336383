/*
 * Tests how a report context expands bracketed terms in object text (dataset fields, the page
 * counters and invoice variables) and formats their values, and how preparing a report refuses
 * terms it cannot resolve. headerRow builds a one-row in-memory dataset whose columns cover
 * rounding, sign, null, date, time and text cases. evaluates runs each data row through a
 * ReportContext set to page 2 of 5. reportsWhatIsMissing instead goes through
 * ReportEngine::prepare with a one-object template, so the error comes from the path a real
 * template takes, and checks only how the message begins.
 */
#include "printing/invoice_variables.h"
#include "printing/memory_dataset.h"
#include "printing/report_context.h"
#include "printing/report_engine.h"
#include "printing/report_error.h"
#include "report_number.h"

#include <QtTest>

using namespace report;

namespace {

// Each call builds a new dataset, so no test sees rows another test added; the ten values below
// line up, in order, with the ten column names.
std::shared_ptr<MemoryDataset> headerRow()
{
    auto set = std::make_shared<MemoryDataset>(
        QStringLiteral("Fr_Rapor_Ust"),
        QStringList{"GENEL_TOPLAM", "KURUS", "EKSI", "ORAN", "BUCUK", "TARIH", "SAAT", "UNVANI", "BOS", "DOKUZLAR"});
    // Numbers are built from decimal strings, and the rounding rows depend on these exact digits:
    // KURUS 1.005 at two decimals must print 1,01, and DOKUZLAR 999.995 must carry to 1.000,00.
    // The default-constructed ReportValue is the null in column BOS.
    set->addRow({ReportValue::number(plainDecimal("1234567.8910")), ReportValue::number(plainDecimal("1.005")),
                 ReportValue::number(plainDecimal("-0.004")), ReportValue::number(plainDecimal("8.50")),
                 ReportValue::number(plainDecimal("-2.5")), ReportValue::date(QDate(2024, 3, 15)),
                 ReportValue::time(QTime(14, 35, 12)), ReportValue::text(QStringLiteral("Ayşe Çağlar")), ReportValue(),
                 ReportValue::number(plainDecimal("999.995"))});
    return set;
}

// A one-object template: the engine path a real template takes.
ReportTemplate templateWithText(const QString& text)
{
    TextObject object;
    object.rect = {0, 0, 100, 5};
    object.text = text;
    ReportTemplate t;
    // Putting the object in the page header means prepare evaluates its text even though the
    // template defines no data bands.
    t.pageHeader = Band{10, {object}};
    return t;
}

} // namespace

class tst_report_context : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the text to evaluate, the number pattern, an optional date pattern and the
    // expected output, with dots grouping thousands and a comma before decimals.
    void evaluates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("numberFormat");
        QTest::addColumn<QString>("dateFormat");
        QTest::addColumn<QString>("expected");

        const QString total = QStringLiteral("[Fr_Rapor_Ust.\"GENEL_TOPLAM\"]");
        // clang-format off
        QTest::newRow("literal only") << "Sayın" << "" << "" << "Sayın";
        // A leading comma turns on grouping: 1234567.8910 at two decimals prints 1.234.567,89.
        QTest::newRow("grouped, two decimals") << total << ",0.00" << "" << "1.234.567,89";
        // With an empty pattern the value keeps its own digits without grouping: 1234567.8910
        // prints as 1234567,891, the trailing zero dropped.
        QTest::newRow("no format keeps decimals") << total << "" << "" << "1234567,891";
        QTest::newRow("text around the number") << "Toplam: " + total + " TL" << "#,##0.00" << "" << "Toplam: 1.234.567,89 TL";
        QTest::newRow("literal text in the pattern") << total << ",0.00 TL" << "" << "1.234.567,89 TL";
        // -2.5 at zero decimals gives -3, not -2: a half goes away from zero, not to the even
        // neighbour.
        QTest::newRow("half rounds away from zero") << "[Fr_Rapor_Ust.\"BUCUK\"]" << "0" << "" << "-3";
        QTest::newRow("exact decimal rounds up") << "[Fr_Rapor_Ust.\"KURUS\"]" << ",0.00" << "" << "1,01";
        // 999.995 rounds to 1000.00, and the carry adds a digit that needs a new thousands group.
        QTest::newRow("carry into a new group") << "[Fr_Rapor_Ust.\"DOKUZLAR\"]" << ",0.00" << "" << "1.000,00";
        // -0.004 rounds to zero and must not print as -0,00.
        QTest::newRow("no minus on a rounded zero") << "[Fr_Rapor_Ust.\"EKSI\"]" << "0.00" << "" << "0,00";
        // # is an optional digit, so 8.50 with 0.## prints 8,5; the % before the bracket is plain
        // text.
        QTest::newRow("optional decimals") << "%[Fr_Rapor_Ust.\"ORAN\"]" << "0.##" << "" << "%8,5";
        QTest::newRow("zeros padded") << "[Fr_Rapor_Ust.\"ORAN\"]" << "0.000" << "" << "8,500";
        QTest::newRow("date default") << "[Fr_Rapor_Ust.\"TARIH\"]" << "" << "" << "15.03.2024";
        // MMMM gives the full month name in Turkish.
        QTest::newRow("date with Turkish month") << "[Fr_Rapor_Ust.\"TARIH\"]" << "" << "d MMMM yyyy" << "15 Mart 2024";
        QTest::newRow("time default") << "[Fr_Rapor_Ust.\"SAAT\"]" << "" << "" << "14:35:12";
        // Dataset and field names match in any letter case, and the field name may be written
        // without quotes.
        QTest::newRow("names in any case, field unquoted")
            << "[fr_rapor_ust.unvani] - [FR_RAPOR_UST.\"tarih\"]" << "" << "" << "Ayşe Çağlar - 15.03.2024";
        // A null value prints as nothing even with a number pattern, leaving the angle brackets
        // side by side.
        QTest::newRow("null prints nothing") << "<[Fr_Rapor_Ust.\"BOS\"]>" << ",0.00" << "" << "<>";
        // The counters come from setPage(2) and setTotalPages(5) in evaluates.
        QTest::newRow("page counters") << "Sayfa [Page] / [TotalPages]" << "" << "" << "Sayfa 2 / 5";
        // Fatura_Yazi spells out the provider's 1000.5 in words; the expected text ends with a
        // space.
        QTest::newRow("variable") << "[Fatura_Yazi]" << "" << "" << "BİN.TL / ELLİ.Kr ";
        QTest::newRow("variable in other case") << "Yalnız: [FATURA_yazi]" << "" << "" << "Yalnız: BİN.TL / ELLİ.Kr ";
        // clang-format on
    }

    void evaluates()
    {
        QFETCH(QString, text);
        QFETCH(QString, numberFormat);
        QFETCH(QString, dateFormat);
        QFETCH(QString, expected);

        const std::vector<std::shared_ptr<ReportDataset>> datasets{headerRow()};
        // The provider gets a lambda rather than a value, so the total is asked for when the
        // variable is used.
        ReportContext context(datasets, invoiceVariables([] { return plainDecimal("1000.5"); }),
                              QDateTime::currentDateTime());
        context.setPage(2);
        context.setTotalPages(5);
        ValueFormat format;
        format.number = numberFormat;
        // The date pattern is overridden only when the row gives one, so other rows keep the
        // ValueFormat default, which prints the date column as 15.03.2024.
        if (!dateFormat.isEmpty())
            format.date = dateFormat;
        QCOMPARE(context.evaluate(text, format).text, expected);
    }

    // The lambda reads total by reference, so changing it between the two calls must change the
    // words; a context that kept the first result would print BİR twice. A whole number leaves the
    // kuruş part empty, hence ".Kr ".
    void asksForTheVariableAtEveryUse()
    {
        core::Decimal total = core::Decimal::fromInteger(1);
        const std::vector<std::shared_ptr<ReportDataset>> none;
        const ReportContext context(none, invoiceVariables([&total] { return total; }), QDateTime::currentDateTime());
        QCOMPARE(context.evaluate("[Fatura_Yazi]", {}).text, QStringLiteral("BİR.TL / .Kr "));
        total = core::Decimal::fromInteger(2);
        QCOMPARE(context.evaluate("[Fatura_Yazi]", {}).text, QStringLiteral("İKİ.TL / .Kr "));
    }

    void reportsWhatIsMissing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("grandTotal");
        QTest::addColumn<QString>("message");

        // clang-format off
        QTest::newRow("dataset") << "[Fr_Yok.\"UNVANI\"]" << "1"
                                 << "Raporda adı geçen \"Fr_Yok\" veri kümesi programda yok.";
        QTest::newRow("field") << "[Fr_Rapor_Ust.\"UNVAN\"]" << "1"
                               << "Raporda adı geçen \"UNVAN\" alanı \"Fr_Rapor_Ust\" veri kümesinde yok.";
        QTest::newRow("variable") << "[Fatura_Yazisi]" << "1" << "Raporda adı geçen \"Fatura_Yazisi\" değişkeni programda yok.";
        // Names match in any case, but not by Turkish letter rules: the dotted capital İ is not
        // taken for I, so FATURA_YAZİ is unknown.
        QTest::newRow("dotted capital I is not I") << "[FATURA_YAZİ]" << "1"
                                                   << "Raporda adı geçen \"FATURA_YAZİ\" değişkeni programda yok.";
        QTest::newRow("unclosed bracket") << "Toplam [Page" << "1"
                                          << "Rapordaki \"Toplam [Page\" yazısında kapanmamış köşeli ayraç var.";
        // A bracketed term with a space is refused as unreadable instead of being looked up as a
        // variable.
        QTest::newRow("unreadable term") << "[Sayfa no]" << "1" << "Rapordaki [Sayfa no] ifadesi anlaşılamadı.";
        // A total this large cannot be written in words; only the start of the message is
        // compared, since the reason after the colon comes from the conversion.
        QTest::newRow("amount beyond words") << "[Fatura_Yazi]" << "1000000000000000"
                                             << "Raporun \"Fatura_Yazi\" değişkeni hesaplanamadı: ";
        // clang-format on
    }

    void reportsWhatIsMissing()
    {
        QFETCH(QString, text);
        QFETCH(QString, grandTotal);
        QFETCH(QString, message);

        ReportEngine engine;
        engine.setTemplate(templateWithText(text));
        engine.addDataset(headerRow());
        // grandTotal is captured by value and parsed on each request, so every row gets its own
        // total.
        engine.setVariableProvider(invoiceVariables([grandTotal] { return plainDecimal(grandTotal); }));
        // Any ReportError passes if its message starts with the row's text; prepare returning
        // normally fails the row.
        try {
            (void)engine.prepare();
            QFAIL("prepared a template that names what is not there");
        } catch (const ReportError& error) {
            QVERIFY2(error.message().startsWith(message), qPrintable(error.message()));
        }
    }
};

QTEST_MAIN(tst_report_context)
#include "tst_report_context.moc"
