/*
 * Opens the invoice template in the modal designer, offering each dataset of the report module
 * with its fields, and previews the template being edited in a PreviewWindow.
 */
#include "printing/designer/invoice_designer.h"

#include "printing/designer/designer_window.h"
#include "printing/preview_window.h"
#include "printing/report_data_module.h"

void designInvoice(ReportDataModule& reports, QWidget* parent)
{
    std::vector<designer::DatasetFields> datasets;
    for (const auto& [name, fields] : reports.datasetFields())
        datasets.push_back({name, fields});
    designer::DesignerWindow window(
        reports.templatePath(), std::move(datasets),
        [&reports](const report::ReportTemplate& reportTemplate, QWidget* owner) {
            // The preview is prepared from the edited template; when the preview changes page
            // settings, the engine takes them and prepares again.
            PreviewWindow preview(
                reports.prepareInvoice(reportTemplate),
                [&reports](const report::PageSettings& page) {
                    reports.engine.setPageSettings(page);
                    return reports.engine.prepare();
                },
                owner);
            preview.exec();
        },
        parent);
    window.exec();
}
