/*
 * Writes a prepared report as semicolon-separated text: each text row of each page, in page order,
 * becomes one CRLF-terminated record, and the whole text is encoded before it goes to the file.
 */
#include "printing/csv_export.h"

#include "printing/export_file.h"
#include "printing/page_rows.h"

namespace report {

namespace {

constexpr QChar separator = u';';

QString field(const TextItem& item)
{
    QString text = item.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // After CRLF becomes LF, a field is quoted only if it holds a semicolon, a quote or a line
    // break, with inner quotes doubled: a"b becomes "a""b".
    if (!text.contains(separator) && !text.contains(u'"') && !text.contains(u'\n'))
        return text;
    text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

QString reportToCsv(const PreparedReport& report)
{
    QString csv;
    for (const PreparedPage& page : report.pages) {
        for (const TextRow& row : textRows(page)) {
            QStringList fields;
            for (const TextItem* item : row)
                fields << field(*item);
            csv += fields.join(separator) + QStringLiteral("\r\n");
        }
    }
    return csv;
}

void exportCsv(const PreparedReport& report, const QString& path, TextEncoding encoding)
{
    writeExportFile(path, encodeText(reportToCsv(report), encoding));
}

} // namespace report
