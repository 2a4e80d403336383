/*
 * Renders a prepared report as plain text. Each page's text items are placed on a character grid,
 * whose rows are optionally squeezed and cleared of empty lines. The rows are then joined with the
 * chosen line end. Pages follow one another, each ended by a form feed when page breaks are on,
 * and exportText encodes the result and writes it to a file. Items that are not text items never
 * reach the output.
 */
#include "printing/text_export.h"

#include "printing/character_grid.h"
#include "printing/export_file.h"

namespace report {

namespace {

constexpr QChar formFeed = u'\f';

// A column past a row's end counts as blank, so short rows do not keep a column alive.
bool columnBlank(const QStringList& rows, qsizetype column)
{
    return std::all_of(rows.begin(), rows.end(),
                       [column](const QString& row) { return column >= row.size() || row[column] == u' '; });
}

QStringList squeezedColumns(const QStringList& rows)
{
    qsizetype width = 0;
    for (const QString& row : rows)
        width = std::max(width, row.size());
    QList<qsizetype> kept;
    bool previousBlank = false;
    for (qsizetype column = 0; column < width; ++column) {
        const bool blank = columnBlank(rows, column);
        // A blank column is kept only when the column before it was not blank, so each run of
        // blank columns shrinks to its first. Example: "ab  c" keeps columns 0, 1, 2 and 4 and
        // becomes "ab c".
        if (!blank || !previousBlank)
            kept << column;
        previousBlank = blank;
    }
    QStringList result;
    for (const QString& row : rows) {
        QString squeezed;
        for (qsizetype column : kept)
            squeezed += column < row.size() ? row[column] : u' ';
        // Trailing blanks are dropped, so a row that held only spaces ends up empty.
        while (squeezed.endsWith(u' '))
            squeezed.chop(1);
        result << squeezed;
    }
    return result;
}

QStringList pageLines(const PreparedPage& page, QSizeF pageSize, const TextExportOptions& options)
{
    CharacterGrid grid(pageSize, options.charactersPerInch);
    for (const PreparedItem& item : page.items) {
        if (const auto* text = std::get_if<TextItem>(&item))
            grid.place(*text);
    }
    QStringList lines = grid.rows();
    // Squeezing runs before empty-line removal because it trims trailing blanks, which turns
    // all-blank rows into empty strings that the next step drops.
    if (options.squeezeEmptyColumns)
        lines = squeezedColumns(lines);
    if (options.removeEmptyLines)
        lines.removeIf([](const QString& line) { return line.isEmpty(); });
    return lines;
}

} // namespace

TextExportOptions TextExportOptions::plainText()
{
    // The member defaults already describe plain text.
    return {};
}

TextExportOptions TextExportOptions::dotMatrix()
{
    TextExportOptions options;
    options.pageBreaks = true;
    options.removeEmptyLines = false;
    options.squeezeEmptyColumns = false;
    options.lineEnd = QStringLiteral("\r\n");
    return options;
}

QString reportToText(const PreparedReport& report, const TextExportOptions& options)
{
    QString text;
    for (const PreparedPage& page : report.pages) {
        for (const QString& line : pageLines(page, report.pageSize(), options))
            text += line + options.lineEnd;
        // The form feed follows the last line's line end, so a page ends as line end, then \f.
        if (options.pageBreaks)
            text += formFeed;
    }
    return text;
}

void exportText(const PreparedReport& report, const QString& path, const TextExportOptions& options)
{
    writeExportFile(path, encodeText(reportToText(report, options), options.encoding));
}

} // namespace report
