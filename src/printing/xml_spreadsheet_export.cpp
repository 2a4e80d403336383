/*
 * Writes a prepared report as one spreadsheet XML document, built in memory and then saved to a
 * file. The constructor lays the report out into a SheetGrid once. write then emits a Styles block
 * with one style per distinct look, followed by the worksheet: its Table of columns, rows and
 * cells, its page setup and its row breaks. writeStyles must run before writeTable, because each
 * cell looks up, under the same key, the style id that writeStyles stored in m_styles.
 */
#include "printing/xml_spreadsheet_export.h"

#include "printing/export_file.h"
#include "printing/number_format.h"
#include "printing/sheet_grid.h"
#include "printing/units.h"

#include <QXmlStreamWriter>

#include <map>

namespace report {

namespace {

constexpr double pointsPerMm = 72.0 / mmPerInch;
constexpr double inchesPerMm = 1 / mmPerInch;
const QString spreadsheetNs = QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet");
const QString excelNs = QStringLiteral("urn:schemas-microsoft-com:office:excel");

// Example: 10 mm is 10 × 72 / 25.4 ≈ 28.346 points, written as "28.35".
QString points(double mm)
{
    return QString::number(mm * pointsPerMm, 'f', 2);
}

QString horizontal(HAlign align)
{
    switch (align) {
    case HAlign::Left: return QStringLiteral("Left");
    case HAlign::Center: return QStringLiteral("Center");
    case HAlign::Right: return QStringLiteral("Right");
    }
    return {};
}

QString vertical(VAlign align)
{
    switch (align) {
    case VAlign::Top: return QStringLiteral("Top");
    case VAlign::Center: return QStringLiteral("Center");
    case VAlign::Bottom: return QStringLiteral("Bottom");
    }
    return {};
}

// Empty for text cells, so they get no number format.
QString numberCode(const TextItem& item)
{
    return isNumberCell(item) ? NumberFormat::parse(item.numberFormat).spreadsheetCode() : QString();
}

// Names carry the fixed prefixes the format's readers expect ("ss:", "x:"), so the
// namespaces are declared by hand rather than left to the stream writer's choice.
class XmlSheetWriter {
public:
    XmlSheetWriter(const PreparedReport& report, QByteArray& bytes)
        : m_report(report)
        , m_grid(layOutSheet(report))
        , m_xml(&bytes)
    {
        m_xml.setAutoFormatting(true);
    }

    void write()
    {
        m_xml.writeStartDocument();
        // The mso-application instruction marks the file as a spreadsheet workbook for programs
        // that check for it.
        m_xml.writeProcessingInstruction(QStringLiteral("mso-application"), QStringLiteral("progid=\"Excel.Sheet\""));
        m_xml.writeStartElement(QStringLiteral("Workbook"));
        // The default namespace and ss: share one URI, so unprefixed element names and ss:
        // attributes belong to the same namespace.
        m_xml.writeAttribute(QStringLiteral("xmlns"), spreadsheetNs);
        m_xml.writeAttribute(QStringLiteral("xmlns:ss"), spreadsheetNs);
        m_xml.writeAttribute(QStringLiteral("xmlns:x"), excelNs);
        writeStyles();
        m_xml.writeStartElement(QStringLiteral("Worksheet"));
        // Uses the same sheet name as the xlsx export.
        m_xml.writeAttribute(QStringLiteral("ss:Name"), QStringLiteral("Sayfa1"));
        writeTable();
        writeOptions();
        writePageBreaks();
        // Closes Worksheet, then Workbook.
        m_xml.writeEndElement();
        m_xml.writeEndElement();
        m_xml.writeEndDocument();
    }

private:
    // One style per distinct look, named in the order first met.
    void writeStyles()
    {
        m_xml.writeStartElement(QStringLiteral("Styles"));
        for (const SheetCell& cell : m_grid.cells) {
            const QString key = styleKey(*cell.text);
            // A look seen before already has a style, and skipping it keeps the ids consecutive.
            if (m_styles.count(key))
                continue;
            // The id comes from the map size before insertion, so the third distinct look gets s3.
            const QString id = QStringLiteral("s%1").arg(m_styles.size() + 1);
            m_styles.emplace(key, id);
            writeStyle(*cell.text, id);
        }
        m_xml.writeEndElement();
    }

    // writeStyles and writeCell must build identical keys for the same item. Otherwise m_styles.at
    // in writeCell throws std::out_of_range. The key joins the same attributes that
    // FormatCache::formatFor uses in the xlsx export.
    static QString styleKey(const TextItem& item)
    {
        const FrameLines& f = item.frame;
        return QStringList{
            item.font.key(),
            item.color.name(),
            QString::number(int(item.hAlign)),
            QString::number(int(item.vAlign)),
            QStringLiteral("%1%2%3%4%5").arg(f.left).arg(f.top).arg(f.right).arg(f.bottom).arg(f.color.name()),
            item.fill.isValid() ? item.fill.name() : QString(),
            numberCode(item),
            QString::number(item.lines.size() > 1)}
            .join(u'|');
    }

    void writeStyle(const TextItem& item, const QString& id)
    {
        m_xml.writeStartElement(QStringLiteral("Style"));
        m_xml.writeAttribute(QStringLiteral("ss:ID"), id);
        m_xml.writeEmptyElement(QStringLiteral("Alignment"));
        m_xml.writeAttribute(QStringLiteral("ss:Horizontal"), horizontal(item.hAlign));
        m_xml.writeAttribute(QStringLiteral("ss:Vertical"), vertical(item.vAlign));
        // Wrap is on only for multi-line items, so the \n-joined lines in Data show as separate
        // lines.
        if (item.lines.size() > 1)
            m_xml.writeAttribute(QStringLiteral("ss:WrapText"), QStringLiteral("1"));
        writeBorders(item.frame);
        writeFont(item);
        if (item.fill.isValid()) {
            m_xml.writeEmptyElement(QStringLiteral("Interior"));
            m_xml.writeAttribute(QStringLiteral("ss:Color"), item.fill.name());
            m_xml.writeAttribute(QStringLiteral("ss:Pattern"), QStringLiteral("Solid"));
        }
        // Only number cells have a code, so text cells get no NumberFormat element.
        if (const QString code = numberCode(item); !code.isEmpty()) {
            m_xml.writeEmptyElement(QStringLiteral("NumberFormat"));
            m_xml.writeAttribute(QStringLiteral("ss:Format"), code);
        }
        m_xml.writeEndElement();
    }

    void writeBorders(const FrameLines& f)
    {
        // When no side is drawn, no Borders element is written at all.
        if (!f.any())
            return;
        m_xml.writeStartElement(QStringLiteral("Borders"));
        const std::pair<bool, QString> sides[] = {{f.left, QStringLiteral("Left")},
                                                  {f.top, QStringLiteral("Top")},
                                                  {f.right, QStringLiteral("Right")},
                                                  {f.bottom, QStringLiteral("Bottom")}};
        for (const auto& [drawn, position] : sides) {
            if (!drawn)
                continue;
            m_xml.writeEmptyElement(QStringLiteral("Border"));
            m_xml.writeAttribute(QStringLiteral("ss:Position"), position);
            m_xml.writeAttribute(QStringLiteral("ss:LineStyle"), QStringLiteral("Continuous"));
            m_xml.writeAttribute(QStringLiteral("ss:Weight"), QStringLiteral("1"));
            m_xml.writeAttribute(QStringLiteral("ss:Color"), f.color.name());
        }
        m_xml.writeEndElement();
    }

    void writeFont(const TextItem& item)
    {
        m_xml.writeEmptyElement(QStringLiteral("Font"));
        m_xml.writeAttribute(QStringLiteral("ss:FontName"), item.font.family());
        m_xml.writeAttribute(QStringLiteral("ss:Size"), QString::number(item.font.pointSizeF()));
        m_xml.writeAttribute(QStringLiteral("ss:Color"), item.color.name());
        if (item.font.bold())
            m_xml.writeAttribute(QStringLiteral("ss:Bold"), QStringLiteral("1"));
        if (item.font.italic())
            m_xml.writeAttribute(QStringLiteral("ss:Italic"), QStringLiteral("1"));
        if (item.font.underline())
            m_xml.writeAttribute(QStringLiteral("ss:Underline"), QStringLiteral("Single"));
    }

    void writeTable()
    {
        m_xml.writeStartElement(QStringLiteral("Table"));
        for (double width : m_grid.columnWidths) {
            m_xml.writeEmptyElement(QStringLiteral("Column"));
            m_xml.writeAttribute(QStringLiteral("ss:Width"), points(width));
        }
        // Cells are grouped by first row, then by first column, so each Row lists its cells left
        // to right. Cells covered by a merge have no entry of their own.
        std::map<int, std::map<int, const SheetCell*>> rows;
        for (const SheetCell& cell : m_grid.cells)
            rows[cell.firstRow][cell.firstColumn] = &cell;
        // Every grid row gets a Row element, even one without cells, so that every row height is
        // written.
        for (size_t r = 0; r < m_grid.rowHeights.size(); ++r) {
            m_xml.writeStartElement(QStringLiteral("Row"));
            // The index is 1-based: grid row 0 is written as 1.
            m_xml.writeAttribute(QStringLiteral("ss:Index"), QString::number(r + 1));
            // A zero height leaves the row at its default height.
            if (m_grid.rowHeights[r] > 0)
                m_xml.writeAttribute(QStringLiteral("ss:Height"), points(m_grid.rowHeights[r]));
            // operator[] adds an empty entry for a row without cells, and iterating that entry
            // writes nothing.
            for (const auto& [column, cell] : rows[int(r)])
                writeCell(*cell);
            m_xml.writeEndElement();
        }
        m_xml.writeEndElement();
    }

    void writeCell(const SheetCell& cell)
    {
        const TextItem& text = *cell.text;
        m_xml.writeStartElement(QStringLiteral("Cell"));
        // An explicit 1-based column index lets a cell skip empty columns and columns covered by a
        // merge to its left.
        m_xml.writeAttribute(QStringLiteral("ss:Index"), QString::number(cell.firstColumn + 1));
        // MergeAcross and MergeDown count the extra columns and rows. Example: a cell over columns
        // 2 to 4 gets MergeAcross 2.
        if (cell.lastColumn > cell.firstColumn)
            m_xml.writeAttribute(QStringLiteral("ss:MergeAcross"), QString::number(cell.lastColumn - cell.firstColumn));
        if (cell.lastRow > cell.firstRow)
            m_xml.writeAttribute(QStringLiteral("ss:MergeDown"), QString::number(cell.lastRow - cell.firstRow));
        m_xml.writeAttribute(QStringLiteral("ss:StyleID"), m_styles.at(styleKey(text)));
        // QString::number ignores the locale and always uses a dot. FloatingPointShortest writes
        // the fewest digits that read back as the same double, so 0.1 stays "0.1".
        if (isNumberCell(text))
            writeData(QStringLiteral("Number"),
                      QString::number(spreadsheetNumber(text), 'g', QLocale::FloatingPointShortest));
        else if (!text.text.isEmpty())
            writeData(QStringLiteral("String"), text.lines.join(u'\n'));
        // A cell with empty text is still written with its style, so its frame and fill show.
        m_xml.writeEndElement();
    }

    void writeData(const QString& type, const QString& value)
    {
        m_xml.writeStartElement(QStringLiteral("Data"));
        m_xml.writeAttribute(QStringLiteral("ss:Type"), type);
        m_xml.writeCharacters(value);
        m_xml.writeEndElement();
    }

    void writeOptions()
    {
        m_xml.writeStartElement(QStringLiteral("WorksheetOptions"));
        // WorksheetOptions and PageBreaks redeclare the x namespace as the default, so their child
        // elements need no prefix.
        m_xml.writeAttribute(QStringLiteral("xmlns"), excelNs);
        m_xml.writeStartElement(QStringLiteral("PageSetup"));
        m_xml.writeEmptyElement(QStringLiteral("Layout"));
        m_xml.writeAttribute(QStringLiteral("x:Orientation"),
                             m_report.page.orientation == Orientation::Landscape ? QStringLiteral("Landscape")
                                                                                 : QStringLiteral("Portrait"));
        const QMarginsF& m = m_report.page.margins;
        m_xml.writeEmptyElement(QStringLiteral("PageMargins"));
        // Margins are written in inches: 20 mm becomes 20 / 25.4, written as "0.787402".
        m_xml.writeAttribute(QStringLiteral("x:Left"), QString::number(m.left() * inchesPerMm));
        m_xml.writeAttribute(QStringLiteral("x:Right"), QString::number(m.right() * inchesPerMm));
        m_xml.writeAttribute(QStringLiteral("x:Top"), QString::number(m.top() * inchesPerMm));
        m_xml.writeAttribute(QStringLiteral("x:Bottom"), QString::number(m.bottom() * inchesPerMm));
        m_xml.writeEndElement();
        m_xml.writeStartElement(QStringLiteral("Print"));
        // The same paper code that the xlsx export names a4PaperCode.
        m_xml.writeTextElement(QStringLiteral("PaperSizeIndex"), QStringLiteral("9"));
        m_xml.writeEndElement();
        m_xml.writeEndElement();
    }

    // Break rows count from 0 and name the row a new page starts with.
    void writePageBreaks()
    {
        // A single page, or none, needs no break.
        if (m_grid.pageFirstRows.size() < 2)
            return;
        m_xml.writeStartElement(QStringLiteral("PageBreaks"));
        m_xml.writeAttribute(QStringLiteral("xmlns"), excelNs);
        m_xml.writeStartElement(QStringLiteral("RowBreaks"));
        for (size_t p = 1; p < m_grid.pageFirstRows.size(); ++p) {
            m_xml.writeStartElement(QStringLiteral("RowBreak"));
            // Example: page first rows {0, 40} write one RowBreak with Row 40.
            m_xml.writeTextElement(QStringLiteral("Row"), QString::number(m_grid.pageFirstRows[p]));
            m_xml.writeEndElement();
        }
        m_xml.writeEndElement();
        m_xml.writeEndElement();
    }

    const PreparedReport& m_report;
    SheetGrid m_grid;
    QXmlStreamWriter m_xml;
    std::map<QString, QString> m_styles;
};

} // namespace

void exportXmlSpreadsheet(const PreparedReport& report, const QString& path)
{
    QByteArray bytes;
    // The file is written only after the whole document has been built in memory.
    XmlSheetWriter(report, bytes).write();
    writeExportFile(path, bytes);
}

} // namespace report
