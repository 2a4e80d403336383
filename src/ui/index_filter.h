#pragma once

#include "ui/column_index.h"
#include "ui/text_match.h"

#include <map>

namespace ui {

// The filter row's conditions over a ColumnIndex, with the same meaning as RowFilter
// has over a dataset's rows: typed text found anywhere in a cell's shown text, a value
// chosen from a drop-down matched as the whole text, letters compared by Turkish rules.
// A column of codes asks each distinct text once, not each row.
class IndexFilter {
public:
    // Empty text removes the column's condition.
    void set(int column, const QString& text, bool whole);
    void clear() { m_conditions.clear(); }
    [[nodiscard]] bool isEmpty() const { return m_conditions.empty(); }

    // Call before accepts() once rows or texts were added to the index.
    void prepare(const ColumnIndex& index);
    // The index was emptied: its codes name other texts from now on.
    void forgetCodes();
    [[nodiscard]] bool accepts(const ColumnIndex& index, int row, int ignoredColumn = -1) const;

private:
    struct Condition {
        TextMatch match;
        bool whole = false;
        std::vector<char> passingCodes; // of a column of codes: whether each text passes
    };
    [[nodiscard]] bool passes(QStringView text, const Condition& condition) const;

    std::map<int, Condition> m_conditions;
};

} // namespace ui
