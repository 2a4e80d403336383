#pragma once

#include "printing/prepared_report.h"

#include <vector>

namespace report {

// One cell, or a merged block of cells, holding a text item.
struct SheetCell {
    const TextItem* text = nullptr;
    int firstRow = 0;
    int firstColumn = 0;
    int lastRow = 0;
    int lastColumn = 0;

    [[nodiscard]] bool single() const { return firstRow == lastRow && firstColumn == lastColumn; }
};

// The pages laid out on one worksheet: the edges of the text items make the columns
// and rows, and every page starts on a new row after the rows of the page before.
struct SheetGrid {
    std::vector<double> columnWidths; // mm
    std::vector<double> rowHeights;   // mm, one per row; 0 for the single row of an empty page
    std::vector<int> pageFirstRows;
    std::vector<SheetCell> cells; // none overlapping, in page order
};

[[nodiscard]] SheetGrid layOutSheet(const PreparedReport& report);

// A text item that is one number becomes a number cell.
[[nodiscard]] bool isNumberCell(const TextItem& item);
// A spreadsheet cell holds a binary double: the one place a report number becomes one.
[[nodiscard]] double spreadsheetNumber(const TextItem& item);

} // namespace report
