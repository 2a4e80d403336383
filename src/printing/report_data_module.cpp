/*
 * Connects the invoice tables to the report engine and prepares the invoice report. The
 * constructor registers the module in the global reportDataModule and gives the engine a variable
 * provider that reads the invoice total. Each preparation refreshes the invoice tables, binds the
 * datasets under their report names, sets a template from the file or from the caller, and then
 * calls engine.prepare. datasetFields binds the same datasets to list their field names.
 */
#include "printing/report_data_module.h"

#include "data/invoice_data_module.h"
#include "data/registry_data_module.h"
#include "printing/fb_report_dataset.h"
#include "printing/invoice_variables.h"
#include "printing/mail/invoice_mail.h"
#include "printing/memory_dataset.h"
#include "printing/template_reader.h"

#include <QFileInfo>

// Points at the living module. The destructor clears it only if it still points at that module, so
// a newer module keeps its registration.
ReportDataModule* reportDataModule = nullptr;

ReportDataModule::ReportDataModule(InvoiceDataModule& invoices, const QString& programFolder, QObject* parent)
    : QObject(parent)
    , m_invoices(invoices)
    , m_programFolder(programFolder)
{
    setObjectName(QStringLiteral("ReportDataModule"));
    // Asked afresh at every use, from the header that is current at that moment.
    engine.setVariableProvider(report::invoiceVariables([this] {
        fb::Dataset& header = m_invoices.Tbl_Fatura_Ust;
        if (!header.isActive() || header.currentRow() < 0)
            return core::Decimal();
        return header.fieldByName(QStringLiteral("GENEL_TOPLAM")).asDecimal();
    }));
    reportDataModule = this;
}

ReportDataModule::~ReportDataModule()
{
    if (reportDataModule == this)
        reportDataModule = nullptr;
}

QString ReportDataModule::templatePath() const
{
    return m_programFolder + QStringLiteral("/Rapor/Fatura_Grafik.fr3");
}

void ReportDataModule::bindDatasets()
{
    // Rebound before every preparation, so the engine sees the tables as they are now.
    engine.addDataset(std::make_shared<report::FbReportDataset>(QStringLiteral("Fr_Rapor"), m_invoices.Tbl_Tanimlar));
    engine.addDataset(
        std::make_shared<report::FbReportDataset>(QStringLiteral("Fr_Rapor_Ust"), m_invoices.Tbl_Fatura_Ust));
    engine.addDataset(
        std::make_shared<report::FbReportDataset>(QStringLiteral("Fr_Rapor_Alt"), m_invoices.Tbl_Fatura_Alt));
    engine.addDataset(std::make_shared<report::FbReportDataset>(QStringLiteral("Fr_Kdv"), m_invoices.Tbl_Kdv_Toplam));
    bindIssuer();
}

void ReportDataModule::bindIssuer()
{
    const QString name = QStringLiteral("Fr_Firma");
    // Read afresh: the company window may have changed the details since the login.
    if (registryDataModule && registryDataModule->Database.isConnected()) {
        fb::Dataset& company = registryDataModule->readLoggedInCompany();
        if (company.isActive()) {
            engine.addDataset(std::make_shared<report::FbReportDataset>(name, company));
            return;
        }
    }
    // Without a login the template still finds every column, all empty.
    engine.addDataset(std::make_shared<report::MemoryDataset>(name, RegistryDataModule::companyColumns()));
}

void ReportDataModule::loadTemplate()
{
    // A missing template is no error: the report is then empty.
    const QString path = templatePath();
    // A missing file gives an empty default template.
    engine.setTemplate(QFileInfo::exists(path) ? report::readTemplateFile(path) : report::ReportTemplate{});
}

void ReportDataModule::refreshInvoice()
{
    // Refreshes the header and lines before binding, so the report shows edits made since the last
    // query.
    m_invoices.Tbl_Fatura_Ust.refresh();
    m_invoices.Tbl_Fatura_Alt.refresh();
    // The breakdown keeps the rows of its last query, which may predate the last line.
    m_invoices.Tbl_Kdv_Toplam.close();
    m_invoices.Tbl_Kdv_Toplam.open();
}

report::PreparedReport ReportDataModule::prepareInvoice()
{
    // The order matters: tables are refreshed before binding, and the template is set before
    // prepare.
    refreshInvoice();
    bindDatasets();
    loadTemplate();
    return engine.prepare();
}

QString ReportDataModule::invoiceTitle()
{
    fb::Dataset& header = m_invoices.Tbl_Fatura_Ust;
    // The subject is built from the header row that is current at the moment of the call.
    return mail::invoiceSubject(header.fieldByName(QStringLiteral("SERI")).asString(),
                                header.fieldByName(QStringLiteral("EVRAK_NO")).asString());
}

// Takes a template from the caller instead of the file, and otherwise follows the same steps.
report::PreparedReport ReportDataModule::prepareInvoice(report::ReportTemplate reportTemplate)
{
    refreshInvoice();
    bindDatasets();
    engine.setTemplate(std::move(reportTemplate));
    return engine.prepare();
}

QList<std::pair<QString, QStringList>> ReportDataModule::datasetFields()
{
    bindDatasets();
    QList<std::pair<QString, QStringList>> result;
    for (const auto& dataset : engine.datasets()) {
        // Each dataset is opened before its field names are read.
        dataset->open();
        result.append({dataset->name(), dataset->fieldNames()});
    }
    return result;
}
