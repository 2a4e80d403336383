#include "printing/xlsx_export.h"

#include "printing/export_file.h"
#include "printing/number_format.h"
#include "printing/report_error.h"
#include "printing/units.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <map>
#include <set>

namespace report {

namespace {

constexpr double snapDistance = 0.5;   // mm: edges closer than this are one edge
constexpr double mmPerCharacter = 1.9; // a spreadsheet column width unit at the default font
constexpr double pointsPerMm = 72.0 / mmPerInch;
constexpr double inchesPerMm = 1 / mmPerInch;
constexpr uint8_t a4PaperCode = 9;
const char* const sheetName = "Sayfa1";

// Sorted positions, nearby ones merged, looked up by nearest.
class Edges {
public:
    void add(double position) { m_raw.push_back(position); }

    void settle()
    {
        std::sort(m_raw.begin(), m_raw.end());
        for (double p : m_raw) {
            if (m_edges.empty() || p - m_edges.back() > snapDistance)
                m_edges.push_back(p);
        }
    }

    [[nodiscard]] int index(double position) const
    {
        const auto nearest = std::min_element(m_edges.begin(), m_edges.end(), [position](double a, double b) {
            return std::abs(a - position) < std::abs(b - position);
        });
        return int(nearest - m_edges.begin());
    }

    [[nodiscard]] int count() const { return int(m_edges.size()); }
    [[nodiscard]] double span(int i) const { return m_edges[size_t(i) + 1] - m_edges[size_t(i)]; }

private:
    std::vector<double> m_raw;
    std::vector<double> m_edges;
};

struct CellRange {
    int firstRow = 0;
    int firstColumn = 0;
    int lastRow = 0;
    int lastColumn = 0;

    [[nodiscard]] bool single() const { return firstRow == lastRow && firstColumn == lastColumn; }
};

lxw_color_t rgb(const QColor& c)
{
    return lxw_color_t(c.rgb() & 0xFFFFFF);
}

uint8_t horizontal(HAlign align)
{
    switch (align) {
    case HAlign::Left: return LXW_ALIGN_LEFT;
    case HAlign::Center: return LXW_ALIGN_CENTER;
    case HAlign::Right: return LXW_ALIGN_RIGHT;
    }
    return LXW_ALIGN_LEFT;
}

uint8_t vertical(VAlign align)
{
    switch (align) {
    case VAlign::Top: return LXW_ALIGN_VERTICAL_TOP;
    case VAlign::Center: return LXW_ALIGN_VERTICAL_CENTER;
    case VAlign::Bottom: return LXW_ALIGN_VERTICAL_BOTTOM;
    }
    return LXW_ALIGN_VERTICAL_TOP;
}

bool isNumber(const TextItem& item)
{
    return item.soleValue && item.soleValue->asNumber();
}

// A spreadsheet cell holds a binary double: the one place a report number becomes one.
double spreadsheetNumber(const core::Decimal& number)
{
    return number.toString().toDouble();
}

bool hasContent(const TextItem& item)
{
    return !item.text.isEmpty() || item.frame.any() || item.fill.isValid();
}

// One format per distinct look: the workbook keeps every format it is given.
class FormatCache {
public:
    explicit FormatCache(lxw_workbook* workbook)
        : m_workbook(workbook)
    {
    }

    lxw_format* formatFor(const TextItem& item)
    {
        const QString numberCode =
            isNumber(item) ? NumberFormat::parse(item.numberFormat).spreadsheetCode() : QString();
        const QString key = QStringList{item.font.key(),
                                        item.color.name(),
                                        QString::number(int(item.hAlign)),
                                        QString::number(int(item.vAlign)),
                                        frameKey(item.frame),
                                        item.fill.isValid() ? item.fill.name() : QString(),
                                        numberCode,
                                        QString::number(item.lines.size() > 1)}
                                .join(u'|');
        auto found = m_formats.find(key);
        if (found == m_formats.end())
            found = m_formats.emplace(key, create(item, numberCode)).first;
        return found->second;
    }

private:
    static QString frameKey(const FrameLines& f)
    {
        return QStringLiteral("%1%2%3%4%5").arg(f.left).arg(f.top).arg(f.right).arg(f.bottom).arg(f.color.name());
    }

    lxw_format* create(const TextItem& item, const QString& numberCode)
    {
        lxw_format* format = workbook_add_format(m_workbook);
        format_set_font_name(format, item.font.family().toUtf8().constData());
        format_set_font_size(format, item.font.pointSizeF());
        if (item.font.bold())
            format_set_bold(format);
        if (item.font.italic())
            format_set_italic(format);
        if (item.font.underline())
            format_set_underline(format, LXW_UNDERLINE_SINGLE);
        format_set_font_color(format, rgb(item.color));
        format_set_align(format, horizontal(item.hAlign));
        format_set_align(format, vertical(item.vAlign));
        if (item.lines.size() > 1)
            format_set_text_wrap(format);
        if (!numberCode.isEmpty())
            format_set_num_format(format, numberCode.toUtf8().constData());
        if (item.fill.isValid())
            format_set_bg_color(format, rgb(item.fill));
        setBorders(format, item.frame);
        return format;
    }

    static void setBorders(lxw_format* format, const FrameLines& f)
    {
        const lxw_color_t colour = rgb(f.color);
        if (f.left) {
            format_set_left(format, LXW_BORDER_THIN);
            format_set_left_color(format, colour);
        }
        if (f.top) {
            format_set_top(format, LXW_BORDER_THIN);
            format_set_top_color(format, colour);
        }
        if (f.right) {
            format_set_right(format, LXW_BORDER_THIN);
            format_set_right_color(format, colour);
        }
        if (f.bottom) {
            format_set_bottom(format, LXW_BORDER_THIN);
            format_set_bottom_color(format, colour);
        }
    }

    lxw_workbook* m_workbook;
    std::map<QString, lxw_format*> m_formats;
};

class XlsxWriter {
public:
    XlsxWriter(const PreparedReport& report, const QString& path)
        : m_report(report)
        , m_path(path)
        , m_workbook(workbook_new(path.toUtf8().constData()))
    {
        if (!m_workbook)
            failToWrite(path);
        m_sheet = workbook_add_worksheet(m_workbook, sheetName);
    }

    ~XlsxWriter()
    {
        if (m_workbook)
            workbook_close(m_workbook);
    }

    void write()
    {
        measureColumns();
        setUpPrinting();
        FormatCache formats(m_workbook);
        int firstRow = 0;
        for (const PreparedPage& page : m_report.pages) {
            if (firstRow > 0)
                m_pageBreaks.push_back(lxw_row_t(firstRow));
            firstRow += writePage(page, firstRow, formats);
        }
        if (!m_pageBreaks.empty()) {
            m_pageBreaks.resize(std::min<size_t>(m_pageBreaks.size(), LXW_BREAKS_MAX));
            m_pageBreaks.push_back(0);
            worksheet_set_h_pagebreaks(m_sheet, m_pageBreaks.data());
        }
        const lxw_error error = workbook_close(std::exchange(m_workbook, nullptr));
        if (error != LXW_NO_ERROR) {
            throw ReportError(QStringLiteral("Rapor dosyaya yazılamadı: %1 (%2)")
                                  .arg(m_path, QString::fromUtf8(lxw_strerror(error))));
        }
    }

private:
    void measureColumns()
    {
        m_columns.add(0);
        for (const PreparedPage& page : m_report.pages) {
            for (const PreparedItem& item : page.items) {
                if (const auto* text = std::get_if<TextItem>(&item); text && hasContent(*text)) {
                    m_columns.add(text->rect.left());
                    m_columns.add(text->rect.right());
                }
            }
        }
        m_columns.settle();
        for (int c = 0; c + 1 < m_columns.count(); ++c)
            worksheet_set_column(m_sheet, lxw_col_t(c), lxw_col_t(c), m_columns.span(c) / mmPerCharacter, nullptr);
    }

    void setUpPrinting()
    {
        worksheet_set_paper(m_sheet, a4PaperCode);
        if (m_report.page.orientation == Orientation::Landscape)
            worksheet_set_landscape(m_sheet);
        const QMarginsF& m = m_report.page.margins;
        worksheet_set_margins(m_sheet, m.left() * inchesPerMm, m.right() * inchesPerMm, m.top() * inchesPerMm,
                              m.bottom() * inchesPerMm);
    }

    // Returns the number of rows the page took.
    int writePage(const PreparedPage& page, int firstRow, FormatCache& formats)
    {
        Edges rows;
        std::vector<const TextItem*> texts;
        for (const PreparedItem& item : page.items) {
            if (const auto* text = std::get_if<TextItem>(&item); text && hasContent(*text)) {
                rows.add(text->rect.top());
                rows.add(text->rect.bottom());
                texts.push_back(text);
            }
        }
        rows.settle();
        for (int r = 0; r + 1 < rows.count(); ++r)
            worksheet_set_row(m_sheet, lxw_row_t(firstRow + r), rows.span(r) * pointsPerMm, nullptr);
        for (const TextItem* text : texts) {
            CellRange range{firstRow + rows.index(text->rect.top()), m_columns.index(text->rect.left()),
                            firstRow + rows.index(text->rect.bottom()) - 1, m_columns.index(text->rect.right()) - 1};
            range.lastRow = std::max(range.lastRow, range.firstRow);
            range.lastColumn = std::max(range.lastColumn, range.firstColumn);
            if (claim(range))
                writeCell(*text, range, formats.formatFor(*text));
        }
        return std::max(rows.count() - 1, 1);
    }

    // Overlapping merges make a workbook the spreadsheet refuses: an item that would
    // overlap keeps only its first cell, or is left out when even that is taken.
    bool claim(CellRange& range)
    {
        if (!isFree(range))
            range = {range.firstRow, range.firstColumn, range.firstRow, range.firstColumn};
        if (!isFree(range))
            return false;
        for (int r = range.firstRow; r <= range.lastRow; ++r) {
            for (int c = range.firstColumn; c <= range.lastColumn; ++c)
                m_taken.insert({r, c});
        }
        return true;
    }

    [[nodiscard]] bool isFree(const CellRange& range) const
    {
        for (int r = range.firstRow; r <= range.lastRow; ++r) {
            for (int c = range.firstColumn; c <= range.lastColumn; ++c) {
                if (m_taken.count({r, c}))
                    return false;
            }
        }
        return true;
    }

    void writeCell(const TextItem& text, const CellRange& range, lxw_format* format)
    {
        const auto row = lxw_row_t(range.firstRow);
        const auto column = lxw_col_t(range.firstColumn);
        if (!range.single()) {
            worksheet_merge_range(m_sheet, row, column, lxw_row_t(range.lastRow), lxw_col_t(range.lastColumn), "",
                                  format);
        }
        if (isNumber(text))
            worksheet_write_number(m_sheet, row, column, spreadsheetNumber(*text.soleValue->asNumber()), format);
        else if (!text.text.isEmpty())
            worksheet_write_string(m_sheet, row, column, text.lines.join(u'\n').toUtf8().constData(), format);
        else if (range.single())
            worksheet_write_blank(m_sheet, row, column, format);
    }

    const PreparedReport& m_report;
    QString m_path;
    lxw_workbook* m_workbook;
    lxw_worksheet* m_sheet = nullptr;
    Edges m_columns;
    std::set<std::pair<int, int>> m_taken;
    std::vector<lxw_row_t> m_pageBreaks;
};

} // namespace

void exportXlsx(const PreparedReport& report, const QString& path)
{
    XlsxWriter(report, path).write();
}

} // namespace report
