/*
 * Groups a page's text items into visual rows for callers that read a page as lines of text. The
 * items are pulled out of the page's variant list and ordered by their top edge. Each row is
 * opened by the topmost item not yet placed, and later items join it while their top lies within
 * sameRowDistance of that first item. Each row is then ordered by left edge.
 */
#include "printing/page_rows.h"

#include <algorithm>

namespace report {

namespace {

// Millimetres, measured from the top of the row's first item rather than from the previous item,
// so a slow downward drift cannot chain items into one long row.
constexpr double sameRowDistance = 1.0;

} // namespace

std::vector<TextRow> textRows(const PreparedPage& page)
{
    std::vector<const TextItem*> texts;
    for (const PreparedItem& item : page.items) {
        if (const auto* text = std::get_if<TextItem>(&item))
            texts.push_back(text);
    }
    // A stable sort keeps items with equal tops in page order. This order carries into the row
    // sort, so equal left edges also stay in page order.
    std::stable_sort(texts.begin(), texts.end(),
                     [](const TextItem* a, const TextItem* b) { return a->rect.top() < b->rect.top(); });
    std::vector<TextRow> rows;
    double rowTop = 0;
    for (const TextItem* text : texts) {
        // Example: tops 10.0, 10.8 and 11.5 give two rows. 10.8 is 0.8 below 10.0 and joins it,
        // while 11.5 is 1.5 below 10.0 and opens a new row.
        if (rows.empty() || text->rect.top() - rowTop > sameRowDistance) {
            rows.emplace_back();
            rowTop = text->rect.top();
        }
        rows.back().push_back(text);
    }
    for (TextRow& row : rows) {
        std::stable_sort(row.begin(), row.end(),
                         [](const TextItem* a, const TextItem* b) { return a->rect.left() < b->rect.left(); });
    }
    return rows;
}

} // namespace report
