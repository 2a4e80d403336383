/*
 * Reads the first table of an OpenDocument spreadsheet from content.xml with a streaming XML
 * reader. readOds walks to the first table:table, hands each table-row to readRow with its row
 * number, and advances that number by the row's repeat count. readRow does the same for columns
 * and gets each cell's text from cellContent, which uses paragraphText for text cells. Typed cells
 * take their value from office attributes rather than the displayed paragraphs, so their text is
 * rebuilt in this program's own number, date and boolean forms.
 */
#include "import/ods_reader.h"

#include "import/cell_text.h"
#include "import/zip_archive.h"

#include <QXmlStreamReader>

namespace import {

namespace {

// The paragraphs of a cell, one line each, with their spaces, tabs and line breaks.
QString paragraphText(QXmlStreamReader& xml)
{
    QString text;
    // Called just after a p start element. depth counts open elements so that the loop reads
    // through nested spans and ends at the paragraph's own end tag.
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            // A run of spaces is one element with a count; a missing or zero count means one
            // space.
            if (xml.name() == QLatin1String("s"))
                text += QString(qMax(1, xml.attributes().value(QLatin1String("text:c")).toInt()), QLatin1Char(' '));
            else if (xml.name() == QLatin1String("tab"))
                text += QLatin1Char('\t');
            else if (xml.name() == QLatin1String("line-break"))
                text += QLatin1Char('\n');
        } else if (xml.isEndElement()) {
            --depth;
        } else if (xml.isCharacters()) {
            text += xml.text();
        }
    }
    return text;
}

QString cellContent(QXmlStreamReader& xml)
{
    // Copied now, because reading on moves the reader off the cell's start element.
    const QXmlStreamAttributes attributes = xml.attributes();
    const QStringView type = attributes.value(QLatin1String("office:value-type"));
    QStringList paragraphs;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name().endsWith(QLatin1String("table-cell")))
            break;
        // A comment on the cell is no part of its text.
        if (xml.isStartElement() && xml.name() == QLatin1String("annotation"))
            xml.skipCurrentElement();
        else if (xml.isStartElement() && xml.name() == QLatin1String("p"))
            paragraphs << paragraphText(xml);
    }
    // A currency cell with office:value "12.5" is stored as "12,5" whatever its paragraphs show;
    // left(10) below drops any time part of a date-value.
    if (type == QLatin1String("float") || type == QLatin1String("percentage") || type == QLatin1String("currency"))
        return numberText(attributes.value(QLatin1String("office:value")).toString());
    if (type == QLatin1String("date"))
        return dateText(
            QDate::fromString(attributes.value(QLatin1String("office:date-value")).left(10).toString(), Qt::ISODate));
    if (type == QLatin1String("boolean"))
        return booleanText(attributes.value(QLatin1String("office:boolean-value")) == QLatin1String("true"));
    return paragraphs.join(QLatin1Char('\n'));
}

int repeats(const QXmlStreamReader& xml, const char* attribute)
{
    return qMax(1, xml.attributes().value(QLatin1String(attribute)).toInt());
}

void readRow(QXmlStreamReader& xml, int row, int rowRepeats, Sheet& sheet)
{
    int column = 1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("table-row"))
            return;
        if (!xml.isStartElement() || !xml.name().endsWith(QLatin1String("table-cell")))
            continue;
        // Read before cellContent, which moves the reader past the cell's start element.
        const int columnRepeats = repeats(xml, "table:number-columns-repeated");
        const QString text = cellContent(xml);
        // Empty runs (a sheet's unused columns and rows) are repeated thousands of times.
        if (!text.isEmpty())
            for (int r = 0; r < rowRepeats; ++r)
                for (int c = 0; c < columnRepeats; ++c)
                    sheet.setText(row + r, column + c, text);
        // Empty and covered cells still take up their columns, so later cells keep their places.
        // For example, 2 row repeats and 3 column repeats of "x" fill six cells.
        column += columnRepeats;
    }
}

} // namespace

Sheet readOds(const ZipArchive& archive)
{
    QXmlStreamReader xml(archive.read(QStringLiteral("content.xml")));
    Sheet sheet;
    int row = 1;
    bool inTable = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.qualifiedName() == QLatin1String("table:table"))
            inTable = true;
        else if (xml.isEndElement() && xml.qualifiedName() == QLatin1String("table:table"))
            break;
        else if (inTable && xml.isStartElement() && xml.name() == QLatin1String("table-row")) {
            const int rowRepeats = repeats(xml, "table:number-rows-repeated");
            readRow(xml, row, rowRepeats, sheet);
            // Unused trailing rows only move this counter, because readRow writes nothing for
            // empty cells.
            row += rowRepeats;
        }
    }
    if (xml.hasError())
        throw SheetError(QStringLiteral("Çalışma sayfası okunamadı: %1").arg(xml.errorString()));
    if (!inTable)
        throw SheetError(QStringLiteral("Çalışma kitabında hiç sayfa yok."));
    return sheet;
}

} // namespace import
