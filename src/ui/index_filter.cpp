/*
 * Keeps one condition per column in an ordered map and tests a ColumnIndex's rows against them.
 * For columns stored as codes, prepare builds a table saying whether each code passes, extending
 * it only for codes added since the last call. forgetCodes drops these tables when codes change
 * meaning. Other columns have each cell's text formatted and matched directly.
 */
#include "ui/index_filter.h"

namespace ui {

void IndexFilter::set(int column, const QString& text, bool whole)
{
    if (text.isEmpty()) {
        m_conditions.erase(column);
        return;
    }
    // A replaced condition starts with an empty table, so the next prepare checks every code
    // against the new text.
    m_conditions.insert_or_assign(column, Condition{TextMatch(text), whole, {}});
}

bool IndexFilter::passes(QStringView text, const Condition& condition) const
{
    return condition.whole ? condition.match.equals(text) : condition.match.foundIn(text);
}

void IndexFilter::prepare(const ColumnIndex& index)
{
    if (!index.hasColumns())
        return;
    for (auto& [column, condition] : m_conditions) {
        if (!index.hasCodes(column))
            continue;
        const TextDictionary& texts = index.dictionary(column);
        // Starts at the table's current length, so repeated calls test only texts new to the
        // dictionary; with 10 entries and 13 texts, codes 10 to 12 are tested.
        for (quint32 code = quint32(condition.passingCodes.size()); code < texts.size(); ++code)
            condition.passingCodes.push_back(passes(texts.text(code), condition));
    }
}

void IndexFilter::forgetCodes()
{
    for (auto& [column, condition] : m_conditions)
        condition.passingCodes.clear();
}

bool IndexFilter::accepts(const ColumnIndex& index, int row, int ignoredColumn) const
{
    for (const auto& [column, condition] : m_conditions) {
        // Skipping a column lets that column's drop-down list the values the other filters allow.
        if (column == ignoredColumn)
            continue;
        if (!index.hasCodes(column)) {
            // Fresh storage for each cell, which cellText can write the formatted text into before
            // returning a view of it.
            NumberBuffer buffer;
            QString text;
            if (!passes(index.cellText(row, column, buffer, text), condition))
                return false;
        } else if (!condition.passingCodes[size_t(index.codesOf(column).at(size_t(row)))]) {
            return false;
        }
    }
    return true;
}

} // namespace ui
