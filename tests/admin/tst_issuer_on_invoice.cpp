/*
 * Checks that the default invoice template, exported to PDF, shows the seller details of the
 * company whose registry row is current, and nothing of another company. The registry gets two
 * companies, and company A is located in Tbl_Firmalar. A separate company fixture gets one invoice
 * header with a line and a copy of the template, and the exported PDF is read back as text through
 * the pdftotext tool.
 */
#include "admin_fixture.h"

#include "printing/report_data_module.h"
#include "printing/report_export.h"
#include "support/company_fixture.h"

#include <QProcess>

namespace {

// Copies the template from the source tree's resources into a Rapor subfolder of the given folder.
// QVERIFY fails the test if the copy fails, which QFile::copy also does when the target already
// exists.
void installDefaultTemplate(const QString& programFolder)
{
    QDir(programFolder).mkpath(QStringLiteral("Rapor"));
    QVERIFY(QFile::copy(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../resources/Rapor/Fatura_Grafik.fr3"),
                        programFolder + QStringLiteral("/Rapor/Fatura_Grafik.fr3")));
}

// Runs pdftotext with its layout kept and its output sent to standard output. Returns an empty
// string if the tool does not finish within the default 30 seconds of waitForFinished.
QString pdfText(const QString& pdf)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!tool.waitForFinished())
        return {};
    return QString::fromUtf8(tool.readAllStandardOutput());
}

} // namespace

// The default invoice names its seller: the registry row of the company logged in.
class TestIssuerOnInvoice : public QObject {
    Q_OBJECT

private slots:
    void defaultInvoicePrintsTheLoggedInCompanyAsSeller();
};

void TestIssuerOnInvoice::defaultInvoicePrintsTheLoggedInCompanyAsSeller()
{
    AdminFixture f;
    f.commitRows(
        {QStringLiteral("INSERT INTO FIRMA_TANIM (FIRMA_KODU, UNVANI, DATA_YOL) VALUES ('B', 'Başka Firma', 'X')"),
         QStringLiteral("INSERT INTO FIRMA_TANIM (FIRMA_KODU, UNVANI, ADRES_1, ILCE, IL, VERGI_DAIRESI, VERGI_NO, "
                        "TELEFON_1, DATA_YOL) VALUES ('A', 'Şifa Tıp Merkezi', 'Gül Sok. 3', 'Çankaya', 'Ankara', "
                        "'Kavaklıdere', '9876543210', '0312 000 00 00', 'DATA')")});
    // What the login leaves: the company's row current in Tbl_Firmalar.
    f.registry.Tbl_Firmalar.open();
    // Locating company A makes it the current row. B was inserted first, so a report reading the
    // first row would show the wrong seller.
    QVERIFY(f.registry.Tbl_Firmalar.locate(QStringLiteral("FIRMA_KODU"), fb::Value(QStringLiteral("A"))));
    CompanyFixture company;
    company.addLine(company.addHeader(QStringLiteral("Hasta Adı")), QStringLiteral("1"), QStringLiteral("100"));
    installDefaultTemplate(company.databases.folder());
    ReportDataModule reports(company.module, company.databases.folder());
    const QString pdf = company.databases.path(QStringLiteral("fatura.pdf"));

    report::exportReport(reports.prepareInvoice(), report::ExportFormat::Pdf, pdf);

    const QString text = pdfText(pdf);
    // District and city must appear side by side in the text. The patient name shows that the
    // invoice body printed as well.
    for (const char* expected : {"Şifa Tıp Merkezi", "Gül Sok. 3", "Çankaya Ankara", "Kavaklıdere", "9876543210",
                                 "0312 000 00 00", "Hasta Adı"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    // The other company's title must be absent, so the seller is taken only from the current row.
    QVERIFY(!text.contains(QStringLiteral("Başka Firma")));
}

QTEST_MAIN(TestIssuerOnInvoice)
#include "tst_issuer_on_invoice.moc"
