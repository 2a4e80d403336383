#pragma once

#include "core/display_format.h"
#include "data/fb/column.h"
#include "data/fb/statement.h"
#include "ui/text_match.h"

#include <map>

namespace ui {

// What the filter row of a grid asks of each row: per grid column, typed text found
// anywhere in the cell's text, or a value chosen from the column's drop-down matched
// as a whole. Letters match without regard to case by Turkish rules.
class RowFilter {
public:
    struct Condition {
        int field = -1; // in the dataset's row
        fb::Column column;
        core::DisplayFormat format;
        QString text;
        bool whole = false;
    };

    // Empty text removes the column's condition.
    void set(int gridColumn, Condition condition);
    [[nodiscard]] bool isEmpty() const { return m_conditions.empty(); }
    [[nodiscard]] QString text(int gridColumn) const;

    [[nodiscard]] bool accepts(const fb::Row& row) const;
    // As accepts, leaving out one column's condition: the rows whose values that
    // column's drop-down lists.
    [[nodiscard]] bool acceptsIgnoring(const fb::Row& row, int gridColumn) const;

private:
    struct Active {
        Condition condition;
        TextMatch match;
    };
    [[nodiscard]] static bool passes(const Active& active, const fb::Row& row);

    std::map<int, Active> m_conditions;
};

} // namespace ui
