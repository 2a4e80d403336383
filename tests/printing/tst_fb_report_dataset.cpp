/*
 * Prints an invoice through FbReportDataset adapters over the live tables of an InvoiceDataModule
 * connected to a freshly created company database. It then checks that preparing the report leaves
 * each table's cursor where it was and opens the closed VAT table. An inline template prints the
 * header's number and date, each line's quantity and a VAT breakdown row.
 */
#include "data/invoice_data_module.h"
#include "printing/fb_report_dataset.h"
#include "printing/report_engine.h"
#include "printing/template_reader.h"
#include "support/test_databases.h"

#include <QtTest>

using namespace report;

namespace {

// Fields are written as [Dataset."FIELD"]. The ",0.00" format always shows two decimals, while
// "0.##" drops trailing zeros.
const QByteArray invoiceTemplate = R"(<report version="1">
  <pageHeader height="6"><text left="0" top="0" width="90" height="6">[Fr_Rapor_Ust."EVRAK_NO"] [Fr_Rapor_Ust."TARIH"]</text></pageHeader>
  <data dataset="Fr_Rapor_Alt" height="6">
    <text left="0" top="0" width="40" height="6" numberFormat=",0.00">[Fr_Rapor_Alt."MIKTAR"]</text>
  </data>
  <data dataset="Fr_Kdv" height="6">
    <text left="0" top="0" width="90" height="6" numberFormat="0.##">%[Fr_Kdv."KDV_ORANI"] [Fr_Kdv."MATRAH"]</text>
  </data>
</report>)";

void addHeader(InvoiceDataModule& dm, const QString& number)
{
    dm.Tbl_Fatura_Ust.insert();
    dm.Tbl_Fatura_Ust.fieldByName("EVRAK_NO").setString(number);
    // The fixed date prints as "15.03.2024".
    dm.Tbl_Fatura_Ust.fieldByName("TARIH").setValue(fb::Value(QDate(2024, 3, 15)));
    dm.Tbl_Fatura_Ust.post();
}

void addLine(InvoiceDataModule& dm, const QString& quantity)
{
    dm.Tbl_Fatura_Alt.append();
    // Each line is tied to the header that is current, so lines go to the last header added.
    dm.Tbl_Fatura_Alt.fieldByName("FATURA_ID").setInteger(dm.Tbl_Fatura_Ust.fieldByName("ID").asInteger());
    dm.Tbl_Fatura_Alt.fieldByName("MIKTAR").setString(quantity);
    dm.Tbl_Fatura_Alt.fieldByName("BIRIM_FIYAT").setString("10");
    dm.Tbl_Fatura_Alt.fieldByName("KDV_ORANI").setString("18");
    dm.Tbl_Fatura_Alt.post();
}

QStringList texts(const PreparedPage& page)
{
    QStringList result;
    for (const PreparedItem& item : page.items)
        result << std::get<TextItem>(item).text;
    return result;
}

} // namespace

class tst_fb_report_dataset : public QObject {
    Q_OBJECT
private slots:
    void printsTheShownInvoiceWithoutMovingIt()
    {
        TestDatabases dbs;
        InvoiceDataModule dm;
        TestDatabases::login(dm.Database);
        dm.Database.setFileName(dbs.createCompany());
        dm.Database.connect();
        dm.Tbl_Fatura_Ust.open();
        dm.Tbl_Fatura_Alt.open();
        addHeader(dm, "A-1");
        addLine(dm, "3");
        addHeader(dm, "A-2");
        addLine(dm, "1,005");
        addLine(dm, "2");
        // The cursor positions set here, together with shownHeader, are what the report must leave
        // untouched.
        dm.Tbl_Fatura_Alt.moveTo(0);
        QVERIFY(!dm.Tbl_Kdv_Toplam.isActive());
        const int shownHeader = dm.Tbl_Fatura_Ust.currentRow();

        ReportEngine engine;
        engine.setTemplate(readTemplate(invoiceTemplate));
        engine.addDataset(std::make_shared<FbReportDataset>("Fr_Rapor_Ust", dm.Tbl_Fatura_Ust));
        engine.addDataset(std::make_shared<FbReportDataset>("Fr_Rapor_Alt", dm.Tbl_Fatura_Alt));
        engine.addDataset(std::make_shared<FbReportDataset>("Fr_Kdv", dm.Tbl_Kdv_Toplam));
        const PreparedReport report = engine.prepare();

        // Exact decimals: 1.005 as a double would print 1,00.
        QCOMPARE(texts(report.pages.front()), (QStringList{"A-2 15.03.2024", "1,01", "2,00", "%18 30,05"}));
        QCOMPARE(dm.Tbl_Fatura_Ust.currentRow(), shownHeader);
        QCOMPARE(dm.Tbl_Fatura_Alt.currentRow(), 0);
        // Tbl_Kdv_Toplam was inactive before prepare, so the engine's reading left it open.
        QVERIFY(dm.Tbl_Kdv_Toplam.isActive());
    }
};

QTEST_MAIN(tst_fb_report_dataset)
#include "tst_fb_report_dataset.moc"
