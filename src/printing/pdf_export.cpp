/*
 * Writes every prepared page of a report into a PDF at the given path. It uses the report's paper
 * layout and name, and draws each page through PagePainter.
 */
#include "printing/pdf_export.h"

#include "printing/export_file.h"
#include "printing/page_layout.h"
#include "printing/page_painter.h"

#include <QPainter>
#include <QPdfWriter>

namespace report {

void exportPdf(const PreparedReport& report, const QString& path)
{
    QPdfWriter writer(path);
    writer.setPageLayout(pageLayoutOf(report.page));
    writer.setTitle(report.name);
    writer.setCreator(QStringLiteral("ORVEK Fatura"));
    QPainter painter;
    // When the painter cannot open the writer, failToWrite handles the path.
    if (!painter.begin(&writer))
        failToWrite(path);
    for (size_t i = 0; i < report.pages.size(); ++i) {
        // A new page is started only between pages, so no blank page comes first.
        if (i > 0)
            writer.newPage();
        PagePainter(painter).paint(report.pages[i]);
    }
    if (!painter.end())
        failToWrite(path);
}

} // namespace report
