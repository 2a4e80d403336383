#pragma once

#include "core/decimal.h"
#include "ui/column_index.h"
#include "ui/index_filter.h"

#include <QAbstractTableModel>

#include <memory>

namespace ui {

// The rows of a ColumnIndex that pass the filter row, in key order, read only, with
// the sums of some number columns over them. Rows the index gains later are added at
// the end as they come; the sums follow, so they never need a pass of their own.
class IndexListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit IndexListModel(ColumnIndex& index, QObject* parent = nullptr);

    [[nodiscard]] const ColumnIndex& columnIndex() const { return m_index; }

    // The index was emptied and is about to be filled again.
    void beginReload();
    void endReload();
    // The index gained the rows from `firstNewRow` on.
    void rowsAppended(int firstNewRow);
    // A record the index has not reached yet, whose place among all rows is known: until the
    // index comes to it, the unfiltered list already reaches that place and shows the record
    // there (from `record`, a one-row index of it), the rows before it empty.
    void awaitRecord(int position, std::unique_ptr<ColumnIndex> record);

    void setFilter(int column, const QString& text, bool whole);
    void clearFilter();
    // What the drop-down of `column` lists: the texts of the rows the other columns'
    // filters let through, each once, in order; empty texts left out.
    [[nodiscard]] QStringList values(int column);

    void setSumColumns(const QList<int>& columns);
    [[nodiscard]] core::Decimal sum(int column) const;
    [[nodiscard]] QString sumText(int column) const;

    // The index row shown as `row` and back; -1 when there is none.
    [[nodiscard]] int indexRow(int row) const;
    [[nodiscard]] int rowOfIndexRow(int indexRow) const;
    // The key shown in `row`; -1 for a row not loaded yet.
    [[nodiscard]] qint64 keyOfRow(int row) const;
    [[nodiscard]] int rowOfKey(qint64 key) const;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    void sumsChanged();

private:
    void refilter();
    void showLoadedRows(int loaded);
    // Adds the passing rows of [from, m_index.rowCount()) to m_rows and the sums.
    void takeRows(int from, std::vector<int>& rows);
    [[nodiscard]] QStringList codedValues(int column);
    [[nodiscard]] bool showsAwaited() const { return m_awaited && m_filter.isEmpty(); }

    ColumnIndex& m_index;
    IndexFilter m_filter;
    std::vector<int> m_rows; // the index rows shown, while filtered
    int m_shownAll = 0;      // the rows shown while not filtered: the first ones of the index
    QList<int> m_sumColumns;
    std::vector<qint64> m_sums; // units, one per sum column
    std::unique_ptr<ColumnIndex> m_awaited;
    int m_awaitedRow = -1;
};

} // namespace ui
