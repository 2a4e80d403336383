/*
 * Reads the first worksheet of an Office Open XML workbook from a ZipArchive into a Sheet.
 * readXlsx first reads xl/workbook.xml for the first sheet's relation id and the 1900/1904 date
 * system. It then loads the shared-string table and the per-style date flags, resolves the
 * relation to a sheet member through the workbook relations, and streams that member's rows and
 * cells. Each cell's text depends on its t attribute or, for plain numbers, on whether its s style
 * index points at a date format. cellReference turns references such as "B12" into a one-based row
 * and column.
 */
#include "import/xlsx_reader.h"

#include "import/cell_text.h"
#include "import/zip_archive.h"

#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

namespace import {

namespace {

const QString kWorkbook = QStringLiteral("xl/workbook.xml");

// What the workbook part tells: the first sheet in workbook order, and the date system.
struct WorkbookPart {
    QString firstSheetRelation;
    DateSystem dates = DateSystem::From1900;
};

// The scan stops at the first sheet element that has an id. So date1904 is only seen when
// workbookPr comes before that element.
WorkbookPart workbookPart(const ZipArchive& archive)
{
    WorkbookPart part;
    QXmlStreamReader xml(archive.read(kWorkbook));
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("workbookPr")) {
            const QStringView flag = xml.attributes().value(QLatin1String("date1904"));
            if (flag == QLatin1String("1") || flag.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                part.dates = DateSystem::From1904;
        } else if (xml.name() == QLatin1String("sheet")) {
            // attribute.name() is the local name, so the relationship id matches whatever
            // namespace prefix the file uses.
            for (const QXmlStreamAttribute& attribute : xml.attributes())
                if (attribute.name() == QLatin1String("id")) {
                    part.firstSheetRelation = attribute.value().toString();
                    return part;
                }
        }
    }
    // This is also reached on malformed XML, because atEnd turns true when the reader hits an
    // error.
    throw SheetError(QStringLiteral("Çalışma kitabında hiç sayfa yok."));
}

// The member that holds the sheet `relation` names, from the workbook's relations.
QString sheetMember(const ZipArchive& archive, const QString& relation)
{
    QXmlStreamReader xml(archive.read(QStringLiteral("xl/_rels/workbook.xml.rels")));
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("Relationship")
            || xml.attributes().value(QLatin1String("Id")) != relation)
            continue;
        const QString target = xml.attributes().value(QLatin1String("Target")).toString();
        // An absolute target such as "/xl/worksheets/sheet1.xml" loses its leading slash. A
        // relative one such as "worksheets/sheet1.xml" gets the "xl/" prefix.
        return target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
    }
    throw SheetError(QStringLiteral("Çalışma kitabının ilk sayfası bulunamadı."));
}

// The text of an <si> or <is> element: its runs joined, the phonetic hints left out.
QString stringItem(QXmlStreamReader& xml)
{
    QString text;
    // The element being read when called (si or is) gives the end tag that stops the loop.
    const QString endName = xml.name().toString();
    // Counts the rPh elements it is inside, so any t nested in a phonetic run is skipped.
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("rPh"))
            ++phonetic;
        else if (xml.isEndElement() && xml.name() == QLatin1String("rPh"))
            --phonetic;
        else if (xml.isStartElement() && xml.name() == QLatin1String("t") && phonetic == 0)
            text += xml.readElementText();
        else if (xml.isEndElement() && xml.name() == endName)
            break;
    }
    return text;
}

QStringList sharedStrings(const ZipArchive& archive)
{
    const QString member = QStringLiteral("xl/sharedStrings.xml");
    QStringList strings;
    // Without the member the list is empty, and every shared-string cell then reads as empty text.
    if (!archive.contains(member))
        return strings;
    QXmlStreamReader xml(archive.read(member));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si"))
            strings << stringItem(xml);
    }
    return strings;
}

bool isDateFormatCode(QString code)
{
    // Quoted texts, escapes and [colour]/[condition] parts are no date letters.
    static const QRegularExpression literals(QStringLiteral(R"("[^"]*"|\\.|\[[^\]]*\])"));
    // For example, "[Red]0.00" becomes "0.00" and is not a date, while "dd.mm.yyyy" keeps its d. A
    // time-only code like "hh:mm" also counts, through its m.
    code.remove(literals);
    return code.contains(QRegularExpression(QStringLiteral("[dDmMyY]")));
}

bool isBuiltInDateFormat(int id)
{
    // Built-in format ids 14 to 22 and 45 to 47 are taken as date or time formats without looking
    // at any code.
    return (id >= 14 && id <= 22) || (id >= 45 && id <= 47);
}

// For each cell style index: whether its number format shows a date.
QList<bool> dateStyles(const ZipArchive& archive)
{
    const QString member = QStringLiteral("xl/styles.xml");
    QList<bool> styles;
    if (!archive.contains(member))
        return styles;
    QSet<int> customDates;
    bool inCellFormats = false;
    QXmlStreamReader xml(archive.read(member));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("numFmt")
            && isDateFormatCode(xml.attributes().value(QLatin1String("formatCode")).toString()))
            customDates.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt());
        else if (xml.name() == QLatin1String("cellXfs"))
            inCellFormats = xml.isStartElement();
        else if (inCellFormats && xml.isStartElement() && xml.name() == QLatin1String("xf")) {
            const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
            styles << (isBuiltInDateFormat(id) || customDates.contains(id));
        }
    }
    return styles;
}

// The shared lookups that cellValue needs, built once per read.
struct Workbook {
    QStringList strings;
    QList<bool> dateStyles;
    DateSystem dates;
};

// Reads the cell's children up to its closing c, keeping the text of v or of an inline is.
QString cellValue(QXmlStreamReader& xml, const QXmlStreamAttributes& attributes, const Workbook& book)
{
    const QString type = attributes.value(QLatin1String("t")).toString();
    const int style = attributes.value(QLatin1String("s")).toInt();
    QString value;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("c"))
            break;
        if (xml.isStartElement() && xml.name() == QLatin1String("v"))
            value = xml.readElementText();
        else if (xml.isStartElement() && xml.name() == QLatin1String("is"))
            value = stringItem(xml);
    }
    if (type == QLatin1String("s")) {
        const int index = value.toInt();
        // For example, t="s" with v "3" gives strings[3]. An index outside the table gives empty
        // text.
        return index >= 0 && index < book.strings.size() ? book.strings.at(index) : QString();
    }
    if (type == QLatin1String("b"))
        return booleanText(value == QLatin1String("1"));
    // Formula strings, inline strings, errors and cells with no value are returned exactly as
    // read.
    if (type == QLatin1String("str") || type == QLatin1String("inlineStr") || type == QLatin1String("e")
        || value.isEmpty())
        return value;
    // A number whose style index is flagged as a date becomes a date through the workbook's date
    // system. Any other number goes through numberText.
    if (style >= 0 && style < book.dateStyles.size() && book.dateStyles.at(style))
        return dateText(serialDate(value.toDouble(), book.dates));
    return numberText(value);
}

// Tracks the row and column so that references can be left out. A row without r follows the
// previous one (after row 4 comes 5), and a cell without r follows the previous cell (after column
// 2 comes 3). A cell's own reference overrides both.
void readCells(QXmlStreamReader& xml, const Workbook& book, Sheet& sheet)
{
    int row = 0;
    int column = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("row")) {
            const int given = xml.attributes().value(QLatin1String("r")).toInt();
            row = given > 0 ? given : row + 1;
            column = 0;
        } else if (xml.name() == QLatin1String("c")) {
            const QXmlStreamAttributes attributes = xml.attributes();
            const auto [cellRow, cellColumn] = cellReference(attributes.value(QLatin1String("r")));
            column = cellColumn > 0 ? cellColumn : column + 1;
            sheet.setText(cellRow > 0 ? cellRow : row, column, cellValue(xml, attributes, book));
        }
    }
    // A parse error throws after the loop, so cells already read are dropped with the sheet.
    if (xml.hasError())
        throw SheetError(QStringLiteral("Çalışma sayfası okunamadı: %1").arg(xml.errorString()));
}

} // namespace

// Letters are read as base 26: "AB" gives 1·26+2 = 28, so "AB7" is {7, 28}. Lowercase is accepted
// through toUpper. Missing or non-numeric digits give {0, 0}.
std::pair<int, int> cellReference(QStringView reference)
{
    int column = 0;
    qsizetype i = 0;
    for (; i < reference.size() && reference[i].isLetter(); ++i)
        column = column * 26 + (reference[i].toUpper().unicode() - 'A' + 1);
    bool ok = false;
    const int row = reference.mid(i).toInt(&ok);
    return ok && column > 0 ? std::pair{row, column} : std::pair{0, 0};
}

Sheet readXlsx(const ZipArchive& archive)
{
    // The workbook part is read first, because it throws when the workbook has no sheet at all.
    const WorkbookPart part = workbookPart(archive);
    const Workbook book{sharedStrings(archive), dateStyles(archive), part.dates};
    QXmlStreamReader xml(archive.read(sheetMember(archive, part.firstSheetRelation)));
    Sheet sheet;
    readCells(xml, book, sheet);
    return sheet;
}

} // namespace import
