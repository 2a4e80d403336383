/*
 * Holds one condition per grid column, each stored with a TextMatch built once from its text, so
 * testing a row never folds the typed text again. A row is accepted only when every condition
 * passes; acceptsIgnoring() leaves one grid column's condition out.
 */
#include "ui/row_filter.h"

#include "ui/field_text.h"

namespace ui {

void RowFilter::set(int gridColumn, Condition condition)
{
    if (condition.text.isEmpty()) {
        m_conditions.erase(gridColumn);
        return;
    }
    // The match is built here once rather than for every row tested.
    TextMatch match(condition.text);
    // A grid column's earlier condition is replaced, not added to.
    m_conditions.insert_or_assign(gridColumn, Active{std::move(condition), std::move(match)});
}

QString RowFilter::text(int gridColumn) const
{
    const auto found = m_conditions.find(gridColumn);
    return found == m_conditions.end() ? QString() : found->second.condition.text;
}

bool RowFilter::passes(const Active& active, const fb::Row& row)
{
    const Condition& c = active.condition;
    const fb::Value& value = row[size_t(c.field)];
    // Text is looked at where it lies: this runs for every row on every keystroke.
    if (const auto* text = value.get<QString>())
        return c.whole ? active.match.equals(*text) : active.match.foundIn(*text);
    // Values that are not text are matched on the text the grid shows for them, formatted by the
    // column's format.
    const QString text = displayText(c.column, value, c.format);
    return c.whole ? active.match.equals(text) : active.match.foundIn(text);
}

bool RowFilter::accepts(const fb::Row& row) const
{
    // With no conditions the loop does nothing, so every row is accepted.
    for (const auto& [gridColumn, active] : m_conditions)
        if (!passes(active, row))
            return false;
    return true;
}

bool RowFilter::acceptsIgnoring(const fb::Row& row, int ignored) const
{
    for (const auto& [gridColumn, active] : m_conditions)
        if (gridColumn != ignored && !passes(active, row))
            return false;
    return true;
}

} // namespace ui
