#pragma once

#include "data/fb/column.h"
#include "data/fb/statement.h"
#include "ui/grid_column.h"
#include "ui/grouped_number.h"
#include "ui/packed_numbers.h"
#include "ui/text_dictionary.h"

#include <QHash>
#include <QList>

#include <vector>

namespace ui {

// The columns a list shows, for every row of a table, held compactly in memory in key
// order: exact numbers as whole units at the column's scale, a text column whose texts
// are all plain whole numbers (invoice numbers) as those numbers, everything else as
// the code of its shown text in a dictionary of the column's distinct texts. Filters,
// value lists and sums run over it without going back to the database.
class ColumnIndex {
public:
    // `keyField` names one of `columns`: a whole number, ascending from row to row.
    ColumnIndex(QList<GridColumn> columns, const QString& keyField);

    [[nodiscard]] const QList<GridColumn>& gridColumns() const { return m_gridColumns; }
    [[nodiscard]] int columnCount() const { return int(m_gridColumns.size()); }
    [[nodiscard]] int columnOfField(const QString& field) const;
    [[nodiscard]] int keyColumn() const { return m_keyColumn; }

    // Drops every row; `columns` describe the values of the rows to come, one per grid column.
    void reset(const std::vector<fb::Column>& columns);
    // Rows in ascending key order after those held.
    void append(const std::vector<fb::Row>& rows);
    // No more rows come: frees what only adding needs.
    void finish();

    // Whether reset() has told what the columns hold.
    [[nodiscard]] bool hasColumns() const { return !m_columns.empty(); }
    [[nodiscard]] int rowCount() const { return m_rowCount; }
    [[nodiscard]] qint64 key(int row) const;
    // The row of `key`, -1 when it has none.
    [[nodiscard]] int rowOfKey(qint64 key) const;

    [[nodiscard]] const fb::Column& column(int column) const { return m_columns[size_t(column)].column; }
    [[nodiscard]] bool isNumber(int column) const { return m_columns[size_t(column)].isNumber; }
    // A cell as the grids show it.
    [[nodiscard]] QString text(int row, int column) const;

    // Numbers: the units at the column's scale; null cells read as 0.
    [[nodiscard]] bool isNull(int row, int column) const;
    [[nodiscard]] qint64 units(int row, int column) const { return m_columns[size_t(column)].units.at(size_t(row)); }
    [[nodiscard]] const PackedNumbers& unitsOf(int column) const { return m_columns[size_t(column)].units; }
    [[nodiscard]] QString numberText(int column, qint64 units) const;

    // Whether the column holds codes of a dictionary; otherwise it holds numbers.
    [[nodiscard]] bool hasCodes(int column) const;
    // A cell of a column without codes, written in `buffer` where it can be and in `text` otherwise.
    [[nodiscard]] QStringView cellText(int row, int column, NumberBuffer& buffer, QString& text) const;
    // The distinct texts of a column without codes among `rows`, in order, empty ones left out.
    [[nodiscard]] QStringList distinctTexts(int column, const std::vector<int>& rows) const;

    // Columns with codes: the code of each row's text in the column's dictionary.
    [[nodiscard]] const PackedNumbers& codesOf(int column) const { return m_columns[size_t(column)].codes; }
    [[nodiscard]] const TextDictionary& dictionary(int column) const { return m_columns[size_t(column)].texts; }
    // `codes` sorted as ui::compareValues orders their values.
    [[nodiscard]] std::vector<quint32> codesInOrder(int column, std::vector<quint32> codes) const;

private:
    struct Stored {
        core::DisplayFormat format;
        fb::Column column;
        bool isNumber = false;
        bool grouped = false;    // a number shown by default: in thousands, with its decimals
        bool wholeTexts = false; // texts held as numbers while all are plain whole numbers
        PackedNumbers units;     // numbers; whole texts, -1 for none
        std::vector<bool> nulls; // of numbers; empty while none is null
        PackedNumbers codes;
        TextDictionary texts;
        std::vector<qint64> moments;     // of dates and times, per code: their order
        QHash<qint64, quint32> byMoment; // while adding: the code of each date or time seen
    };
    void appendValue(Stored& stored, const fb::Value& value);
    [[nodiscard]] bool appendWholeText(Stored& stored, const fb::Value& value);
    void spellOut(Stored& stored);
    [[nodiscard]] quint32 codeOfMoment(Stored& stored, const fb::Value& value, qint64 moment);

    QList<GridColumn> m_gridColumns;
    int m_keyColumn = -1;
    std::vector<Stored> m_columns;
    int m_rowCount = 0;
};

} // namespace ui
