/*
 * Reads delimited text into a Sheet. The bytes are decoded as UTF-8 or, failing that, as cp1254.
 * The separator is guessed from the first line, and a quote-aware scanner splits the text into
 * rows and cells. Each cell goes into the Sheet by 1-based row and column when it closes, so empty
 * cells and blank lines advance the position without storing anything.
 */
#include "import/csv_reader.h"

#include <QFile>
#include <QStringDecoder>

namespace import {

namespace {

QString decoded(const QByteArray& bytes)
{
    // A single invalid UTF-8 sequence anywhere sends the whole file to cp1254; on valid UTF-8 a
    // leading byte order mark is dropped.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
    QStringDecoder turkish("windows-1254");
    return turkish(bytes);
}

// The separator among ';', ',' and tab that occurs most often in the first line,
// outside quotes; ';' when none does, as Turkish spreadsheets write it.
QChar separatorOf(const QString& text)
{
    int counts[3] = {};
    const QChar candidates[3] = {QLatin1Char(';'), QLatin1Char(','), QLatin1Char('\t')};
    bool quoted = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char('\n') || c == QLatin1Char('\r')))
            break;
        else if (!quoted)
            for (int i = 0; i < 3; ++i)
                counts[i] += c == candidates[i];
    }
    int best = 0;
    // Strict > keeps the earlier candidate on a tie: "a;b,c" gives ';' and "a;b,c,d" gives ','.
    for (int i = 1; i < 3; ++i)
        if (counts[i] > counts[best])
            best = i;
    return candidates[best];
}

} // namespace

Sheet parseCsv(const QString& text)
{
    const QChar separator = separatorOf(text);
    Sheet sheet;
    int row = 1;
    int column = 1;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Inside quotes, separators and line ends are text; "" yields one quote, and a lone
            // quote ends quoting.
            if (c != QLatin1Char('"'))
                cell += c;
            else if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"'))
                cell += text.at(++i);
            else
                quoted = false;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == separator) {
            sheet.setText(row, column++, cell);
            cell.clear();
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            // CRLF counts as one line end, and a lone CR or LF also ends a row.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            sheet.setText(row++, column, cell);
            cell.clear();
            column = 1;
        } else {
            cell += c;
        }
    }
    // The last cell has no line end after it; after a trailing newline that cell is empty, setText
    // stores nothing, and no extra row appears.
    sheet.setText(row, column, cell);
    return sheet;
}

Sheet readCsv(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SheetError(QStringLiteral("Dosya açılamadı: %1\n%2").arg(path, file.errorString()));
    return parseCsv(decoded(file.readAll()));
}

} // namespace import
