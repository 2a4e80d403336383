/*
 * Shows the prepared invoice in a modal preview; paper chosen there is stored in the report
 * engine, which prepares the invoice anew.
 */
#include "printing/invoice_preview.h"

#include "printing/preview_window.h"
#include "printing/report_data_module.h"

void previewInvoice(ReportDataModule& reports, QWidget* parent, const std::function<void(QWidget*)>& electronicExport)
{
    PreviewWindow preview(
        reports.prepareInvoice(),
        [&reports](const report::PageSettings& page) {
            reports.engine.setPageSettings(page);
            return reports.engine.prepare();
        },
        parent);
    preview.setMailDefaults(reports.programFolder(), reports.invoiceTitle());
    if (electronicExport)
        preview.addExport(QStringLiteral("e-Arşiv / e-Fatura XML"),
                          [&preview, &electronicExport] { electronicExport(&preview); });
    preview.exec();
}
