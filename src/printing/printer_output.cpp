/*
 * Sends a prepared report to a QPrinter. It sets full-page mode, the report's paper and the
 * document name, works out the page range, then draws each page with PagePainter between newPage
 * calls. It throws ReportError when the painter cannot begin on the printer.
 */
#include "printing/printer_output.h"

#include "printing/page_layout.h"
#include "printing/page_painter.h"
#include "printing/report_error.h"

#include <QPainter>
#include <QPrinter>

namespace report {

void printReport(const PreparedReport& report, QPrinter& printer)
{
    // Full-page mode puts the painter's origin at the paper corner, where item millimetres are
    // measured from.
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(report.page));
    printer.setDocName(report.name);
    const int count = int(report.pages.size());
    int first = 1;
    int last = count;
    // A fromPage of 0 means no range was chosen. Example: 5 pages with range 2–9 print pages 2 to
    // 5. A start past the last page prints nothing.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(printer.fromPage(), 1);
        last = std::min(printer.toPage(), count);
    }
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(QStringLiteral("Yazıcı başlatılamadı: %1").arg(printer.printerName()));
    for (int page = first; page <= last; ++page) {
        if (page > first)
            printer.newPage();
        // Printer page numbers are one-based, and the vector is zero-based.
        PagePainter(painter).paint(report.pages[size_t(page - 1)]);
    }
    painter.end();
}

} // namespace report
