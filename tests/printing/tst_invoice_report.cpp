#include "printing/DtModulRapor.h"
#include "support/company_fixture.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// The invoice's report as the main window prints it: the data module's datasets, the
// template beside the program and the grand total in words.
class tst_invoice_report : public QObject {
    Q_OBJECT

    // Every text object's whole text, as evaluated, one per line: wrapping aside.
    static QString printed(TFrm_DataModule_Rapor& reports)
    {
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
        QDir(programFolder).mkpath(QStringLiteral("Rapor"));
        QVERIFY(QFile::copy(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../resources/Rapor/Fatura_Grafik.fr3"),
                            programFolder + QStringLiteral("/Rapor/Fatura_Grafik.fr3")));
    }

private slots:
    void printsThePendingHeaderEditAndTheTotalInWords()
    {
        CompanyFixture company;
        const qint64 header = company.addHeader();
        company.addLine(header, QStringLiteral("1"), QStringLiteral("1234567.89"), {}, QStringLiteral("0"));
        fb::Dataset& headers = company.module.Tbl_Fatura_Ust;
        headers.edit();
        headers.fieldByName(QStringLiteral("UNVANI")).setString(QStringLiteral("Şükrü Işıkçı"));
        installTemplate(company.databases.folder());
        TFrm_DataModule_Rapor reports(company.module, company.databases.folder());

        const QString text = printed(reports);
        QVERIFY(text.contains(QStringLiteral("Şükrü Işıkçı")));
        QVERIFY(text.contains(QStringLiteral("BİRMİLYONİKİYÜZOTUZDÖRTBİNBEŞYÜZALTMIŞYEDİ.TL / SEKSENDOKUZ.Kr")));
        QCOMPARE(headers.state(), fb::DatasetState::Browse);
        QVERIFY(company.module.Tbl_Fatura_Alt.isActive());
        QVERIFY(company.module.Tbl_Kdv_Toplam.isActive()); // closed before: the engine opened it
    }

    void missingTemplateGivesAnEmptyReportWithoutError()
    {
        CompanyFixture company;
        company.addLine(company.addHeader(), QStringLiteral("2"), QStringLiteral("10"));
        TFrm_DataModule_Rapor reports(company.module, company.databases.folder());
        QVERIFY(!QFile::exists(reports.templatePath()));
        QVERIFY(printed(reports).trimmed().isEmpty());
    }
};

QTEST_MAIN(tst_invoice_report)
#include "tst_invoice_report.moc"
