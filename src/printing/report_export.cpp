/*
 * Lists the export formats, each with a Turkish caption and a file suffix for export menus and
 * file dialogs, and sends a prepared report to the writer for the chosen format. The four image
 * formats share one writer, and the two text formats share another that differs only in its
 * options. Errors come from the individual writers; this dispatch adds no checks of its own.
 */
#include "printing/report_export.h"

#include "printing/csv_export.h"
#include "printing/html_export.h"
#include "printing/image_export.h"
#include "printing/pdf_export.h"
#include "printing/rtf_export.h"
#include "printing/saved_report.h"
#include "printing/text_export.h"
#include "printing/xlsx_export.h"
#include "printing/xml_spreadsheet_export.h"

namespace report {

QString ExportFilter::dialogFilter() const
{
    // For example, the PDF entry gives "PDF dosyası (*.pdf)".
    return QStringLiteral("%1 (*.%2)").arg(caption, suffix);
}

const std::vector<ExportFilter>& exportFilters()
{
    // Built once on the first call; later calls return the same vector by reference, in the order
    // listed here.
    static const std::vector<ExportFilter> filters{
        {ExportFormat::Pdf, QStringLiteral("PDF dosyası"), QStringLiteral("pdf")},
        {ExportFormat::Png, QStringLiteral("PNG resmi"), QStringLiteral("png")},
        {ExportFormat::Jpeg, QStringLiteral("JPEG resmi"), QStringLiteral("jpg")},
        {ExportFormat::Bmp, QStringLiteral("BMP resmi"), QStringLiteral("bmp")},
        {ExportFormat::Tiff, QStringLiteral("TIFF resmi"), QStringLiteral("tif")},
        {ExportFormat::Html, QStringLiteral("HTML sayfası"), QStringLiteral("html")},
        {ExportFormat::Xlsx, QStringLiteral("Excel çalışma kitabı"), QStringLiteral("xlsx")},
        {ExportFormat::XmlSpreadsheet, QStringLiteral("XML çalışma tablosu"), QStringLiteral("xml")},
        {ExportFormat::Rtf, QStringLiteral("RTF belgesi"), QStringLiteral("rtf")},
        {ExportFormat::Csv, QStringLiteral("CSV dosyası"), QStringLiteral("csv")},
        {ExportFormat::PlainText, QStringLiteral("Düz metin"), QStringLiteral("txt")},
        {ExportFormat::DotMatrixText, QStringLiteral("Nokta vuruşlu yazıcı metni"), QStringLiteral("prn")},
        {ExportFormat::SavedReport, QStringLiteral("ORVEK hazır rapor"), QStringLiteral("ofr")},
    };
    return filters;
}

void exportReport(const PreparedReport& report, ExportFormat format, const QString& path)
{
    // Each enumerator has its own case; a value outside the enum matches none and writes nothing.
    switch (format) {
    case ExportFormat::Pdf: exportPdf(report, path); break;
    case ExportFormat::Png:
    case ExportFormat::Jpeg:
    case ExportFormat::Bmp:
    // exportImages is given only the report and the path, not which of the four image formats was
    // chosen.
    case ExportFormat::Tiff: exportImages(report, path); break;
    case ExportFormat::Html: exportHtml(report, path); break;
    case ExportFormat::Xlsx: exportXlsx(report, path); break;
    case ExportFormat::XmlSpreadsheet: exportXmlSpreadsheet(report, path); break;
    case ExportFormat::Rtf: exportRtf(report, path); break;
    case ExportFormat::Csv: exportCsv(report, path); break;
    // Plain text and dot-matrix text go through the same text writer and differ only in the
    // options preset passed to it.
    case ExportFormat::PlainText: exportText(report, path, TextExportOptions::plainText()); break;
    case ExportFormat::DotMatrixText: exportText(report, path, TextExportOptions::dotMatrix()); break;
    case ExportFormat::SavedReport: saveReport(report, path); break;
    }
}

} // namespace report
