/*
 * Lays every prepared page onto one spreadsheet grid. The left and right edges of text items on
 * all pages become shared columns, while each page gets its own run of rows from its items' top
 * and bottom edges. Edges closer than snapDistance are merged, and each item is placed by its
 * nearest merged edges, so a box covers the cells from its top-left edge up to just before its
 * bottom-right edge. build must settle the columns before adding any page, because addPage looks
 * columns up. An item that would overlap cells already taken is shrunk to one cell or dropped.
 */
#include "printing/sheet_grid.h"

#include <algorithm>
#include <set>

namespace report {

namespace {

constexpr double snapDistance = 0.5; // mm: edges closer than this are one edge

// Sorted positions, nearby ones merged, looked up by nearest.
class Edges {
public:
    void add(double position) { m_raw.push_back(position); }

    // Each edge is compared with the last kept edge, not the last raw one. For example, 0, 0.4,
    // 0.8 settles to 0 and 0.8: 0.4 is within 0.5 of 0, while 0.8 is 0.8 away. Call this once; a
    // second call would append the edges again.
    void settle()
    {
        std::sort(m_raw.begin(), m_raw.end());
        for (double p : m_raw) {
            if (m_edges.empty() || p - m_edges.back() > snapDistance)
                m_edges.push_back(p);
        }
    }

    // Returns the position of the nearest settled edge. On a tie the earlier edge wins, because
    // min_element returns the first minimum. With no edges it returns 0.
    [[nodiscard]] int index(double position) const
    {
        const auto nearest = std::min_element(m_edges.begin(), m_edges.end(), [position](double a, double b) {
            return std::abs(a - position) < std::abs(b - position);
        });
        return int(nearest - m_edges.begin());
    }

    // n edges give n-1 spans, and fewer than two edges give none.
    [[nodiscard]] std::vector<double> spans() const
    {
        std::vector<double> spans;
        for (size_t i = 1; i < m_edges.size(); ++i)
            spans.push_back(m_edges[i] - m_edges[i - 1]);
        return spans;
    }

private:
    std::vector<double> m_raw;
    std::vector<double> m_edges;
};

// An empty text with no frame and no fill adds no edges and gets no cell.
bool hasContent(const TextItem& item)
{
    return !item.text.isEmpty() || item.frame.any() || item.fill.isValid();
}

std::vector<const TextItem*> textsOf(const PreparedPage& page)
{
    std::vector<const TextItem*> texts;
    for (const PreparedItem& item : page.items) {
        if (const auto* text = std::get_if<TextItem>(&item); text && hasContent(*text))
            texts.push_back(text);
    }
    return texts;
}

class GridBuilder {
public:
    explicit GridBuilder(const PreparedReport& report)
        : m_report(report)
    {
    }

    SheetGrid build()
    {
        // Position 0 is always an edge, so the first column starts at 0 mm even when no item does.
        // An item edge within 0.5 of it merges into it.
        m_columns.add(0);
        for (const PreparedPage& page : m_report.pages) {
            for (const TextItem* text : textsOf(page)) {
                m_columns.add(text->rect.left());
                m_columns.add(text->rect.right());
            }
        }
        m_columns.settle();
        m_grid.columnWidths = m_columns.spans();
        for (const PreparedPage& page : m_report.pages)
            addPage(page);
        return std::move(m_grid);
    }

private:
    // The page's rows are appended after all earlier rows, and its cell rows are offset by
    // firstRow. A page with no content still gets one zero-height row, so the next page does not
    // share its first row.
    void addPage(const PreparedPage& page)
    {
        const int firstRow = int(m_grid.rowHeights.size());
        m_grid.pageFirstRows.push_back(firstRow);
        const std::vector<const TextItem*> texts = textsOf(page);
        Edges rows;
        for (const TextItem* text : texts) {
            rows.add(text->rect.top());
            rows.add(text->rect.bottom());
        }
        rows.settle();
        std::vector<double> heights = rows.spans();
        if (heights.empty())
            heights.push_back(0);
        m_grid.rowHeights.insert(m_grid.rowHeights.end(), heights.begin(), heights.end());
        for (const TextItem* text : texts) {
            // The last row and column are one before the edge nearest the bottom and right. For
            // example, a box between column edges 2 and 4 covers columns 2 and 3.
            SheetCell cell{text, firstRow + rows.index(text->rect.top()), m_columns.index(text->rect.left()),
                           firstRow + rows.index(text->rect.bottom()) - 1, m_columns.index(text->rect.right()) - 1};
            // A box thinner than snapDistance has both edges merged into one, which gives a last
            // index before the first. max turns it into a single cell.
            cell.lastRow = std::max(cell.lastRow, cell.firstRow);
            cell.lastColumn = std::max(cell.lastColumn, cell.firstColumn);
            if (claim(cell))
                m_grid.cells.push_back(cell);
        }
    }

    // Overlapping merges make a workbook the spreadsheet refuses: an item that would
    // overlap keeps only its first cell, or is left out when even that is taken.
    bool claim(SheetCell& cell)
    {
        if (!isFree(cell)) {
            cell.lastRow = cell.firstRow;
            cell.lastColumn = cell.firstColumn;
        }
        if (!isFree(cell))
            return false;
        for (int r = cell.firstRow; r <= cell.lastRow; ++r) {
            for (int c = cell.firstColumn; c <= cell.lastColumn; ++c)
                m_taken.insert({r, c});
        }
        return true;
    }

    [[nodiscard]] bool isFree(const SheetCell& cell) const
    {
        for (int r = cell.firstRow; r <= cell.lastRow; ++r) {
            for (int c = cell.firstColumn; c <= cell.lastColumn; ++c) {
                if (m_taken.count({r, c}))
                    return false;
            }
        }
        return true;
    }

    const PreparedReport& m_report;
    Edges m_columns;
    SheetGrid m_grid;
    // Each (row, column) pair already covered by a placed cell, across all pages.
    std::set<std::pair<int, int>> m_taken;
};

} // namespace

SheetGrid layOutSheet(const PreparedReport& report)
{
    return GridBuilder(report).build();
}

bool isNumberCell(const TextItem& item)
{
    return item.soleValue && item.soleValue->asNumber();
}

double spreadsheetNumber(const TextItem& item)
{
    return item.soleValue->asNumber()->toString().toDouble();
}

} // namespace report
