/*
 * Writes a prepared report to an .xlsx workbook through libxlsxwriter. layOutSheet turns the
 * report into column widths, row heights, cells and each page's first row. XlsxWriter then sizes
 * columns and rows, sets up A4 printing, writes each cell with a format from FormatCache, adds row
 * page breaks and closes the workbook. XlsxWriter owns the workbook handle: write closes it and
 * reports errors, while the destructor closes it only if write never got that far.
 */
#include "printing/xlsx_export.h"

#include "printing/export_file.h"
#include "printing/number_format.h"
#include "printing/report_error.h"
#include "printing/sheet_grid.h"
#include "printing/units.h"

#include <xlsxwriter.h>

#include <map>

namespace report {

namespace {

// Example: a 38 mm column gets a width of 38 / 1.9 = 20 characters.
constexpr double mmPerCharacter = 1.9; // a spreadsheet column width unit at the default font
constexpr double pointsPerMm = 72.0 / mmPerInch;
constexpr double inchesPerMm = 1 / mmPerInch;
constexpr uint8_t a4PaperCode = 9;
const char* const sheetName = "Sayfa1";

lxw_color_t rgb(const QColor& c)
{
    // QColor::rgb is 0xAARRGGBB. The mask drops alpha and leaves the 0xRRGGBB value libxlsxwriter
    // takes.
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

// One format per distinct look: the workbook keeps every format it is given.
class FormatCache {
public:
    explicit FormatCache(lxw_workbook* workbook)
        : m_workbook(workbook)
    {
    }

    lxw_format* formatFor(const TextItem& item)
    {
        // Only number cells carry a number format code. Other cells get an empty code, so the code
        // does not split their keys.
        const QString numberCode =
            isNumberCell(item) ? NumberFormat::parse(item.numberFormat).spreadsheetCode() : QString();
        // The key joins every attribute that create uses, so two items share a format exactly when
        // they would look alike. Any attribute added to create must be added here as well.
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
        // Horizontal and vertical alignment are set by separate calls on the same format, one call
        // per axis.
        format_set_align(format, vertical(item.vAlign));
        // Wrap is on only for multi-line items, so the \n-joined lines written in writeCell show
        // as separate lines.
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
        // Closes only if write has not already taken the handle, so a workbook left by an
        // exception is still closed.
        if (m_workbook)
            workbook_close(m_workbook);
    }

    void write()
    {
        const SheetGrid grid = layOutSheet(m_report);
        // The worksheet_set_column width is in characters, so millimetres are divided by
        // mmPerCharacter.
        for (size_t c = 0; c < grid.columnWidths.size(); ++c)
            worksheet_set_column(m_sheet, lxw_col_t(c), lxw_col_t(c), grid.columnWidths[c] / mmPerCharacter, nullptr);
        for (size_t r = 0; r < grid.rowHeights.size(); ++r) {
            // A row height of 0 or less leaves the row at its default height. Otherwise, for
            // example, 5 mm becomes 5 × 72 / 25.4 ≈ 14.17 points.
            if (grid.rowHeights[r] > 0)
                worksheet_set_row(m_sheet, lxw_row_t(r), grid.rowHeights[r] * pointsPerMm, nullptr);
        }
        setUpPrinting();
        FormatCache formats(m_workbook);
        for (const SheetCell& cell : grid.cells)
            writeCell(cell, formats.formatFor(*cell.text));
        setPageBreaks(grid);
        // std::exchange nulls m_workbook before closing, so the destructor does not close it
        // again, even when the throw below runs.
        const lxw_error error = workbook_close(std::exchange(m_workbook, nullptr));
        if (error != LXW_NO_ERROR) {
            throw ReportError(QStringLiteral("Rapor dosyaya yazılamadı: %1 (%2)")
                                  .arg(m_path, QString::fromUtf8(lxw_strerror(error))));
        }
    }

private:
    void setUpPrinting()
    {
        worksheet_set_paper(m_sheet, a4PaperCode);
        if (m_report.page.orientation == Orientation::Landscape)
            worksheet_set_landscape(m_sheet);
        const QMarginsF& m = m_report.page.margins;
        // Margins are converted to inches and passed in the order the call takes: left, right,
        // top, bottom.
        worksheet_set_margins(m_sheet, m.left() * inchesPerMm, m.right() * inchesPerMm, m.top() * inchesPerMm,
                              m.bottom() * inchesPerMm);
    }

    void setPageBreaks(const SheetGrid& grid)
    {
        // Page 0 starts at row 0 and needs no break, so breaks begin with the second page. At most
        // LXW_BREAKS_MAX of them are kept.
        for (size_t p = 1; p < grid.pageFirstRows.size() && m_pageBreaks.size() < LXW_BREAKS_MAX; ++p)
            m_pageBreaks.push_back(lxw_row_t(grid.pageFirstRows[p]));
        if (m_pageBreaks.empty())
            return;
        // worksheet_set_h_pagebreaks takes a list ended by 0. Example: page first rows {0, 40, 85}
        // give breaks {40, 85, 0}.
        m_pageBreaks.push_back(0);
        worksheet_set_h_pagebreaks(m_sheet, m_pageBreaks.data());
    }

    void writeCell(const SheetCell& cell, lxw_format* format)
    {
        const TextItem& text = *cell.text;
        const auto row = lxw_row_t(cell.firstRow);
        const auto column = lxw_col_t(cell.firstColumn);
        // A spanning item is merged first with an empty string. The value written to its top-left
        // cell below replaces that placeholder.
        if (!cell.single()) {
            worksheet_merge_range(m_sheet, row, column, lxw_row_t(cell.lastRow), lxw_col_t(cell.lastColumn), "",
                                  format);
        }
        if (isNumberCell(text))
            worksheet_write_number(m_sheet, row, column, spreadsheetNumber(text), format);
        else if (!text.text.isEmpty())
            worksheet_write_string(m_sheet, row, column, text.lines.join(u'\n').toUtf8().constData(), format);
        else if (cell.single())
            worksheet_write_blank(m_sheet, row, column, format);
    }

    const PreparedReport& m_report;
    QString m_path;
    lxw_workbook* m_workbook;
    lxw_worksheet* m_sheet = nullptr;
    std::vector<lxw_row_t> m_pageBreaks;
};

} // namespace

void exportXlsx(const PreparedReport& report, const QString& path)
{
    // The temporary's destructor runs after write, and closes the workbook if write threw before
    // closing it.
    XlsxWriter(report, path).write();
}

} // namespace report
