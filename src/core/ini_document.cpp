/*
 * Keeps an INI file as a list of raw byte lines, each with its own ending, so bytes() gives back
 * the file with only the edited lines changed. Section and key names are decoded from cp1254 and
 * compared with sameName. findSection takes the first matching header, sectionEnd stops at the
 * next header, and findKey searches the lines between. setValue either rewrites the value of the
 * first matching key, inserts a key after the section's last non-blank line, or appends a new
 * section at the end of the file. New lines use the newline style found at construction.
 */
#include "core/ini_document.h"

#include "core/cp1254.h"

#include <QLocale>

namespace core {

namespace {

bool isBlank(char byte)
{
    return byte == ' ' || byte == '\t';
}

QByteArray trimBlanks(QByteArray bytes)
{
    while (!bytes.isEmpty() && isBlank(bytes.back()))
        bytes.chop(1);
    qsizetype start = 0;
    while (start < bytes.size() && isBlank(bytes.at(start)))
        ++start;
    return bytes.mid(start);
}

// A line ends at CRLF, LF or a lone CR, as the Windows profile functions read it.
QList<QByteArray> splitLines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        // "a\r\rb" splits into "a\r", "\r" and "b"; a final line without an ending is kept as it
        // is.
        while (end < bytes.size() && bytes.at(end) != '\n' && bytes.at(end) != '\r')
            ++end;
        if (end < bytes.size())
            end += bytes.mid(end, 2) == "\r\n" ? 2 : 1;
        lines.append(bytes.mid(start, end - start));
        start = end;
    }
    return lines;
}

QByteArray lineEnding(const QByteArray& line)
{
    if (line.endsWith("\r\n"))
        return "\r\n";
    if (line.endsWith('\n') || line.endsWith('\r'))
        return line.right(1);
    return {};
}

QByteArray lineBody(const QByteArray& line)
{
    return line.chopped(lineEnding(line).size());
}

// Windows writes CRLF; a file that already uses bare LF or bare CR keeps it.
QByteArray newlineOf(const QList<QByteArray>& lines)
{
    for (const QByteArray& line : lines) {
        // The first line that has an ending decides; a file with none, empty or a single line,
        // gets CRLF.
        if (!lineEnding(line).isEmpty())
            return lineEnding(line);
    }
    return "\r\n";
}

// Names may hold Turkish letters, so "VERİ" must match "Veri" and "ACILIS" "acilis".
bool sameName(const QString& left, const QString& right)
{
    // The plain comparison covers "ACILIS" against "acilis", which Turkish lowering would turn
    // into dotless "ı"; Turkish lowering covers "İ" against "i".
    if (left.compare(right, Qt::CaseInsensitive) == 0)
        return true;
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    return turkish.toLower(left) == turkish.toLower(right);
}

std::optional<QString> sectionName(const QByteArray& body)
{
    const QByteArray text = trimBlanks(body);
    if (!text.startsWith('['))
        return std::nullopt;
    const qsizetype close = text.indexOf(']');
    // A header without "]" runs to the end of the line, and text after "]" is ignored: "[ Veri ]x"
    // names "Veri".
    const qsizetype end = close < 0 ? text.size() : close;
    return fromCp1254(trimBlanks(text.mid(1, end - 1)));
}

struct KeyLine {
    QString key;
    qsizetype equalsSign = 0;
};

std::optional<KeyLine> keyLine(const QByteArray& body)
{
    const qsizetype equalsSign = body.indexOf('=');
    if (equalsSign < 0)
        return std::nullopt;
    const QByteArray key = trimBlanks(body.left(equalsSign));
    // A key starting with ";" marks a comment line even when it holds "=", and a line such as "=x"
    // with no key is skipped.
    if (key.isEmpty() || key.startsWith(';'))
        return std::nullopt;
    return KeyLine{fromCp1254(key), equalsSign};
}

// Keeps the key as spelled in the file and any blanks after "=", replacing only the value.
QByteArray replaceValue(const QByteArray& line, qsizetype equalsSign, const QByteArray& value)
{
    const QByteArray body = lineBody(line);
    qsizetype valueStart = equalsSign + 1;
    // "Name =  old" with the value "x" becomes "Name =  x", keeping its ending.
    while (valueStart < body.size() && isBlank(body.at(valueStart)))
        ++valueStart;
    return body.left(valueStart) + value + lineEnding(line);
}

} // namespace

IniDocument::IniDocument(const QByteArray& bytes)
    : m_lines(splitLines(bytes))
    , m_newline(newlineOf(m_lines))
{
}

QString IniDocument::value(const QString& section, const QString& key) const
{
    const std::optional<qsizetype> header = findSection(section);
    const std::optional<qsizetype> line = header ? findKey(*header, key) : std::nullopt;
    if (!line)
        return {};
    const QByteArray body = lineBody(m_lines.at(*line));
    // findKey matched this line through keyLine, so the dereference has a value; the value is
    // trimmed of blanks on both sides.
    return fromCp1254(trimBlanks(body.mid(keyLine(body)->equalsSign + 1)));
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value)
{
    const QByteArray encodedValue = toCp1254(value);
    const QByteArray newKeyLine = toCp1254(key) + '=' + encodedValue;
    const std::optional<qsizetype> header = findSection(section);
    if (!header) {
        // A missing section is appended at the end of the file, followed by its single key.
        insertLine(m_lines.size(), '[' + toCp1254(section) + ']');
        insertLine(m_lines.size(), newKeyLine);
        return;
    }
    // Only the first matching key in the first matching section is changed; later duplicates stay
    // as they were.
    if (const std::optional<qsizetype> line = findKey(*header, key)) {
        const qsizetype equalsSign = keyLine(lineBody(m_lines.at(*line)))->equalsSign;
        m_lines[*line] = replaceValue(m_lines.at(*line), equalsSign, encodedValue);
        return;
    }
    insertLine(insertionPoint(*header), newKeyLine);
}

QByteArray IniDocument::bytes() const
{
    return m_lines.join();
}

std::optional<qsizetype> IniDocument::findSection(const QString& section) const
{
    for (qsizetype index = 0; index < m_lines.size(); ++index) {
        const std::optional<QString> name = sectionName(lineBody(m_lines.at(index)));
        if (name && sameName(*name, section))
            return index;
    }
    return std::nullopt;
}

qsizetype IniDocument::sectionEnd(qsizetype header) const
{
    qsizetype index = header + 1;
    while (index < m_lines.size() && !sectionName(lineBody(m_lines.at(index))))
        ++index;
    return index;
}

std::optional<qsizetype> IniDocument::findKey(qsizetype header, const QString& key) const
{
    const qsizetype end = sectionEnd(header);
    for (qsizetype index = header + 1; index < end; ++index) {
        const std::optional<KeyLine> line = keyLine(lineBody(m_lines.at(index)));
        if (line && sameName(line->key, key))
            return index;
    }
    return std::nullopt;
}

// A new key goes after the section's last non-blank line, so that the blank lines that
// part it from the next section stay where they are.
qsizetype IniDocument::insertionPoint(qsizetype header) const
{
    qsizetype index = sectionEnd(header);
    // For a header at 0 followed by "a=1", a blank line and "[Next]", sectionEnd is 3 and this
    // steps back to 2, so the key goes before the blank line.
    while (index > header + 1 && trimBlanks(lineBody(m_lines.at(index - 1))).isEmpty())
        --index;
    return index;
}

void IniDocument::insertLine(qsizetype index, const QByteArray& body)
{
    // A last line without an ending gets one first, or the new line would be joined onto it.
    if (index > 0 && lineEnding(m_lines.at(index - 1)).isEmpty())
        m_lines[index - 1] += m_newline;
    m_lines.insert(index, body + m_newline);
}

} // namespace core
