#pragma once

#include "printing/prepared_report.h"
#include "printing/units.h"

#include <QStringList>

#include <map>
#include <vector>

namespace report {

// A page as a dot-matrix printer prints it: text on a grid of fixed-width characters,
// 6 lines an inch, each item on the cells its rectangle covers. Fixed-width cells are
// wider than proportional print, so a text may need more rows than its rectangle
// covers: the grid then grows rows below it and moves down what lies below, and no
// character of the page is lost.
class CharacterGrid {
public:
    static constexpr double rowHeight = mmPerInch / 6;

    CharacterGrid(QSizeF pageSize, double charactersPerInch);

    void place(const TextItem& item);
    // Rows without trailing spaces.
    [[nodiscard]] QStringList rows() const;

private:
    struct Block {
        int firstRow = 0;
        int endRow = 0; // past the last row the rectangle covers
        int firstColumn = 0;
        int width = 0;
        HAlign hAlign = HAlign::Left;
        VAlign vAlign = VAlign::Top;
        QStringList lines;
    };
    using Growth = std::map<int, int>; // rows added before a row of the page as designed

    [[nodiscard]] Growth growth() const;
    static int grownRow(const Growth& growth, int row);
    static void write(QStringList& rows, int row, int column, const QString& text);

    double m_columnWidth;
    int m_rowCount;
    std::vector<Block> m_blocks;
};

} // namespace report
