#pragma once

#include "printing/prepared_report.h"

#include <QStringList>

namespace report {

// A page as a dot-matrix printer prints it: text on a grid of fixed-width characters,
// 6 lines an inch, each item on the cells its rectangle covers. Text that needs more
// cells than its rectangle covers is cut rather than printed over its neighbours.
class CharacterGrid {
public:
    static constexpr double rowHeight = 25.4 / 6;

    CharacterGrid(QSizeF pageSize, double charactersPerInch);

    void place(const TextItem& item);
    // Rows without trailing spaces.
    [[nodiscard]] QStringList rows() const;

private:
    void write(int row, int column, const QString& text);

    double m_columnWidth;
    QStringList m_rows;
};

} // namespace report
