#pragma once

#include <QString>

#include <functional>
#include <stdexcept>

namespace fb {
class Dataset;
}

namespace import {

class Sheet;

// Which columns hold what, and which rows are read: from `startRow` up to and including
// `recordCount` + 1 (the record count counts from row 2, whatever the start row).
struct ImportSettings {
    int codeColumn = 1;
    int nameColumn = 2;
    int vatColumn = 3;
    int unitColumn = 4;
    int priceColumn = 5;
    int startRow = 1;
    int recordCount = 1;

    [[nodiscard]] int lastRow() const { return recordCount + 1; }
};

// A row that could not be stored: where, which cell, and the reason.
class RowFailure : public std::runtime_error {
public:
    RowFailure(int row, int column, QString field, QString cellText, QString reason);

    [[nodiscard]] int row() const { return m_row; }
    [[nodiscard]] int column() const { return m_column; }
    [[nodiscard]] const QString& field() const { return m_field; }
    // The user's message: row, column, the cell's text and the reason.
    [[nodiscard]] QString message() const;

private:
    int m_row;
    int m_column;
    QString m_field;
};

// The warning for a record count that imports nothing; empty when the count will do.
[[nodiscard]] QString recordCountProblem(int recordCount);

// Before each row: the row about to be read; false stops the import there.
using RowProgress = std::function<bool(int row)>;

struct ImportResult {
    int stored = 0;
    // The row before which the user stopped the import, or 0.
    int stoppedAt = 0;
};

// Adds one service item per row of the range whose name cell is not empty, to `items`
// (open or not yet open), storing each at once and committing nothing. A row that fails
// throws RowFailure and leaves its item unstored, in insert state, with the values set
// so far.
ImportResult importServiceItems(const Sheet& sheet, const ImportSettings& settings, fb::Dataset& items,
                                const RowProgress& progress = {});

} // namespace import
