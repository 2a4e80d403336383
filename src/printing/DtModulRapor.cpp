/*
 * Prints the current invoice. prepareInvoice refreshes the header and lines and reopens the VAT
 * breakdown. It then binds four datasets to frxReport1 under the names the template uses, loads
 * the template from the program folder and prepares the pages. dxBarButton5Click shows the result
 * in a modal PreviewWindow, which prepares again whenever its page settings change. The global
 * Frm_DataModule_Rapor points to the instance built last.
 */
#include "printing/DtModulRapor.h"

#include "data/datamodul.h"
#include "printing/fb_report_dataset.h"
#include "printing/invoice_variables.h"
#include "printing/preview_window.h"
#include "printing/template_reader.h"

#include <QFileInfo>

TFrm_DataModule_Rapor* Frm_DataModule_Rapor = nullptr;

TFrm_DataModule_Rapor::TFrm_DataModule_Rapor(TFrm_DataModule& invoices, const QString& programFolder, QObject* parent)
    : QObject(parent)
    , m_invoices(invoices)
    , m_programFolder(programFolder)
{
    setObjectName(QStringLiteral("Frm_DataModule_Rapor"));
    // Asked afresh at every use, from the header that is current at that moment.
    frxReport1.setVariableProvider(report::invoiceVariables([this] {
        fb::Dataset& header = m_invoices.Tbl_Fatura_Ust;
        // With the header closed or no row current, the provider returns a default Decimal instead
        // of reading GENEL_TOPLAM.
        if (!header.isActive() || header.currentRow() < 0)
            return core::Decimal();
        return header.fieldByName(QStringLiteral("GENEL_TOPLAM")).asDecimal();
    }));
    Frm_DataModule_Rapor = this;
}

TFrm_DataModule_Rapor::~TFrm_DataModule_Rapor()
{
    // Clears the global only if it still points here, so destroying an older instance leaves a
    // newer one registered.
    if (Frm_DataModule_Rapor == this)
        Frm_DataModule_Rapor = nullptr;
}

QString TFrm_DataModule_Rapor::templatePath() const
{
    // For a program folder "/prog" this gives "/prog/Rapor/Fatura_Grafik.fr3".
    return m_programFolder + QStringLiteral("/Rapor/Fatura_Grafik.fr3");
}

void TFrm_DataModule_Rapor::bindDatasets()
{
    // These four names are how the template refers to the definitions, header, lines and VAT rows.
    frxReport1.addDataset(std::make_shared<report::FbReportDataset>(QStringLiteral("Fr_Rapor"), m_invoices.Tbl_Tanimlar));
    frxReport1.addDataset(
        std::make_shared<report::FbReportDataset>(QStringLiteral("Fr_Rapor_Ust"), m_invoices.Tbl_Fatura_Ust));
    frxReport1.addDataset(
        std::make_shared<report::FbReportDataset>(QStringLiteral("Fr_Rapor_Alt"), m_invoices.Tbl_Fatura_Alt));
    frxReport1.addDataset(std::make_shared<report::FbReportDataset>(QStringLiteral("Fr_Kdv"), m_invoices.Tbl_Kdv_Toplam));
}

void TFrm_DataModule_Rapor::loadTemplate()
{
    // A missing template is no error: the report is then empty.
    const QString path = templatePath();
    frxReport1.setTemplate(QFileInfo::exists(path) ? report::readTemplateFile(path) : report::ReportTemplate{});
}

report::PreparedReport TFrm_DataModule_Rapor::prepareInvoice()
{
    m_invoices.Tbl_Fatura_Ust.refresh();
    m_invoices.Tbl_Fatura_Alt.refresh();
    // The breakdown keeps the rows of its last query, which may predate the last line.
    m_invoices.Tbl_Kdv_Toplam.close();
    m_invoices.Tbl_Kdv_Toplam.open();
    // The data is refreshed first, so the bound datasets already hold the current rows when the
    // template is loaded and the report is prepared.
    bindDatasets();
    loadTemplate();
    return frxReport1.prepare();
}

void TFrm_DataModule_Rapor::dxBarButton5Click(QWidget* parent)
{
    PreviewWindow preview(
        prepareInvoice(),
        [this](const report::PageSettings& page) {
            // The new page settings go to the report itself, and a freshly prepared report goes
            // back to the preview.
            frxReport1.setPageSettings(page);
            return frxReport1.prepare();
        },
        parent);
    // Blocks until the preview closes; the preview lives on the stack and is destroyed then.
    preview.exec();
}
