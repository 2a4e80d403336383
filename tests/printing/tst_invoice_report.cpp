/*
 * Prints the invoice the way the main window does: through ReportDataModule over a
 * CompanyFixture's data module, with the template file in the company folder. The helpers either
 * copy the default template there or write a small one, then collect every TextItem's text from a
 * fresh prepare. The slots check that an unposted header edit is printed, that the VAT breakdown
 * follows lines added after an earlier print, that text exports keep long wrapped texts whole, and
 * that a missing template gives an empty report.
 */
#include "core/cp1254.h"
#include "printing/report_data_module.h"
#include "printing/report_export.h"
#include "support/company_fixture.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// The invoice's report as the main window prints it: the data module's datasets, the
// template beside the program and the grand total in words.
class tst_invoice_report : public QObject {
    Q_OBJECT

    // Every text object's whole text, as evaluated, one per line: wrapping aside.
    static QString printed(ReportDataModule& reports)
    {
        // Prepares anew on each call, so data changed between calls shows up. Items other than
        // text are skipped.
        QStringList texts;
        for (const report::PreparedPage& page : reports.prepareInvoice().pages)
            for (const report::PreparedItem& item : page.items)
                if (const auto* text = std::get_if<report::TextItem>(&item))
                    texts << text->text;
        return texts.join(QLatin1Char('\n'));
    }

    // A program folder holding the default template, as the build puts it.
    static void installTemplate(const QString& programFolder)
    {
        // QFile::copy returns false when the target already exists, so this runs once per program
        // folder.
        QDir(programFolder).mkpath(QStringLiteral("Rapor"));
        QVERIFY(QFile::copy(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../resources/Rapor/Fatura_Grafik.fr3"),
                            programFolder + QStringLiteral("/Rapor/Fatura_Grafik.fr3")));
    }

    static void writeTemplate(const QString& programFolder, const QByteArray& xml)
    {
        QDir(programFolder).mkpath(QStringLiteral("Rapor"));
        // The same path installTemplate fills; opening for writing only replaces any earlier
        // content.
        QFile file(programFolder + QStringLiteral("/Rapor/Fatura_Grafik.fr3"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(xml);
    }

    static double sumOf(const QStringList& texts, const QString& label)
    {
        double sum = 0;
        for (const QString& text : texts)
            if (text.startsWith(label))
                sum += text.mid(label.size()).replace(u',', u'.').toDouble();
        return sum;
    }

private slots:
    void printsThePendingHeaderEditAndTheTotalInWords()
    {
        CompanyFixture company;
        const qint64 header = company.addHeader();
        company.addLine(header, QStringLiteral("1"), QStringLiteral("1234567.89"), {}, QStringLiteral("0"));
        fb::Dataset& headers = company.module.Tbl_Fatura_Ust;
        // The header is put in edit mode and never posted, so the report must pick up the pending
        // value.
        headers.edit();
        headers.fieldByName(QStringLiteral("UNVANI")).setString(QStringLiteral("Şükrü Işıkçı"));
        installTemplate(company.databases.folder());
        ReportDataModule reports(company.module, company.databases.folder());

        const QString text = printed(reports);
        QVERIFY(text.contains(QStringLiteral("Şükrü Işıkçı")));
        // The 1234567.89 amount written in Turkish capitals, lira before the slash and kuruş
        // after.
        QVERIFY(text.contains(QStringLiteral("BİRMİLYONİKİYÜZOTUZDÖRTBİNBEŞYÜZALTMIŞYEDİ.TL / SEKSENDOKUZ.Kr")));
        // After printing, the header table is back in Browse state.
        QCOMPARE(headers.state(), fb::DatasetState::Browse);
        QVERIFY(company.module.Tbl_Fatura_Alt.isActive());
        QVERIFY(company.module.Tbl_Kdv_Toplam.isActive()); // closed before: the engine opened it
    }

    // "But Seç" adds a line with a new rate after the breakdown was last read.
    void printedVatTableAddsUpToTheHeaderAfterANewRate()
    {
        CompanyFixture company;
        const qint64 header = company.addHeader();
        company.addLine(header, QStringLiteral("2"), QStringLiteral("50"), {}, QStringLiteral("10"));
        writeTemplate(company.databases.folder(), R"(<report version="1">
  <data dataset="Fr_Kdv" height="5"><text left="0" top="0" width="90" height="5" numberFormat="0.00">KDV [Fr_Kdv."KDVTUTAR"]</text></data>
  <summary height="5"><text left="0" top="0" width="90" height="5" numberFormat="0.00">TOPLAM [Fr_Rapor_Ust."KDV_TOPLAM"]</text></summary>
</report>)");
        ReportDataModule reports(company.module, company.databases.folder());
        // The one line of 2 × 50 at 10% gives a single VAT row of 10.
        QCOMPARE(sumOf(printed(reports).split(u'\n'), QStringLiteral("KDV ")), 10.0);

        // Adds a second rate through the same ReportDataModule. The next print must list two VAT
        // rows: 10 plus 20% of 3 × 7.3333, which rounds to 4.40. Those rows must add up to the
        // header's VAT total of 14.40.
        company.addLine(header, QStringLiteral("3"), QStringLiteral("7.3333"), {}, QStringLiteral("20"));
        const QStringList texts = printed(reports).split(u'\n');
        QCOMPARE(texts.filter(QRegularExpression(QStringLiteral("^KDV "))).size(), 2);
        const double total = sumOf(texts, QStringLiteral("TOPLAM "));
        QCOMPARE(total, 14.40);
        QCOMPARE(sumOf(texts, QStringLiteral("KDV ")), total);
    }

    void textExportsKeepEveryWordOfLongTexts_data()
    {
        QTest::addColumn<report::ExportFormat>("format");
        QTest::newRow("plain text") << report::ExportFormat::PlainText;
        QTest::newRow("dot-matrix text") << report::ExportFormat::DotMatrixText;
    }

    // Fixed-width cells take more lines than proportional print: four diagnoses and a
    // service name of three printed lines still reach the file whole.
    void textExportsKeepEveryWordOfLongTexts()
    {
        QFETCH(report::ExportFormat, format);
        const QString diagnoses = QStringLiteral("I10 - Esansiyel (primer) hipertansiyon\n"
                                                 "E11.9 - İnsüline bağımlı olmayan diabetes mellitus\n"
                                                 "K80.2 - Kolesistit olmaksızın safra kesesi taşı\n"
                                                 "J45.9 - Astım, tanımlanmamış");
        const QString service = QStringLiteral("Laparoskopik kolesistektomi ameliyathane hizmeti, genel anestezi, "
                                               "sarf malzemesi ve patoloji incelemesi dahil");
        CompanyFixture company;
        const qint64 header = company.addHeader();
        company.addLine(header, QStringLiteral("1"), QStringLiteral("15000"), {}, QStringLiteral("10"));
        fb::Dataset& lines = company.module.Tbl_Fatura_Alt;
        lines.edit();
        lines.fieldByName(QStringLiteral("STOK_ADI")).setString(service);
        lines.post();
        fb::Dataset& headers = company.module.Tbl_Fatura_Ust;
        headers.edit();
        headers.fieldByName(QStringLiteral("TANI_ADI")).setString(diagnoses);
        installTemplate(company.databases.folder());
        ReportDataModule reports(company.module, company.databases.folder());

        const QString path = company.databases.folder() + QStringLiteral("/fatura.txt");
        // Each row exports the same long service name and four-line diagnosis.
        report::exportReport(reports.prepareInvoice(), format, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = core::fromCp1254(file.readAll());
        // Every whitespace-separated word must survive, so wrapping in fixed-width cells drops
        // nothing.
        for (const QString& word : (diagnoses + u' ' + service).split(QRegularExpression(QStringLiteral("\\s+"))))
            QVERIFY2(text.contains(word), qPrintable(word + QStringLiteral(" missing from\n") + text));
    }

    void missingTemplateGivesAnEmptyReportWithoutError()
    {
        CompanyFixture company;
        company.addLine(company.addHeader(), QStringLiteral("2"), QStringLiteral("10"));
        ReportDataModule reports(company.module, company.databases.folder());
        // No template was installed, so preparing must give no text and raise no error.
        QVERIFY(!QFile::exists(reports.templatePath()));
        QVERIFY(printed(reports).trimmed().isEmpty());
    }
};

QTEST_MAIN(tst_invoice_report)
#include "tst_invoice_report.moc"
