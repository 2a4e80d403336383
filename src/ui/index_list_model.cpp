/*
 * Shows the rows of a ColumnIndex as a flat read-only table in two modes. With an empty filter it
 * shows the first m_shownAll index rows, stretched when needed to an awaited one-row record at
 * m_awaitedRow, with empty rows before it. With a filter it shows the ascending index rows held in
 * m_rows. The loader calls beginReload and endReload around a refill, rowsAppended after each
 * page, and awaitRecord for a record not read yet. takeRows adds to m_sums as it collects rows, so
 * the sums keep up with appends without a pass of their own.
 */
#include "ui/index_list_model.h"

#include "ui/field_text.h"

#include <algorithm>

namespace ui {

IndexListModel::IndexListModel(ColumnIndex& index, QObject* parent)
    : QAbstractTableModel(parent)
    , m_index(index)
{
}

void IndexListModel::beginReload()
{
    // The reset stays open until endReload, so views query nothing while the index is refilled;
    // the prepared codes and any awaited record belong to the old contents.
    beginResetModel();
    m_filter.forgetCodes();
    m_awaited.reset();
    m_awaitedRow = -1;
}

void IndexListModel::endReload()
{
    m_filter.prepare(m_index);
    refilter();
    endResetModel();
    emit sumsChanged();
}

void IndexListModel::rowsAppended(int firstNewRow)
{
    std::vector<int> rows;
    // The new rows may carry codes the filter has not prepared, so it prepares before they are
    // tested.
    m_filter.prepare(m_index);
    takeRows(firstNewRow, rows);
    if (rows.empty())
        return;
    // m_rows stays ascending because every new index row comes after the old ones.
    if (!m_filter.isEmpty()) {
        const int first = rowCount();
        beginInsertRows({}, first, first + int(rows.size()) - 1);
        m_rows.insert(m_rows.end(), rows.begin(), rows.end());
        endInsertRows();
    } else {
        showLoadedRows(m_shownAll + int(rows.size()));
    }
    emit sumsChanged();
}

// The unfiltered list shows `loaded` rows of the index, and beyond them the awaited record
// until the index reaches its place; rows already shown empty are filled.
void IndexListModel::showLoadedRows(int loaded)
{
    const int before = rowCount();
    const int filledFrom = m_shownAll;
    const bool reached = m_awaited && loaded > m_awaitedRow;
    // Example: 200 rows shown and a record awaited at 7000 give before 7001. Loading to 5200 keeps
    // after at 7001, inserts nothing and refreshes rows 200 to 5199. Loading to 10200 reaches the
    // record, inserts rows 7001 to 10199, drops the record and refreshes rows 5200 to 7000.
    const int after = qMax(loaded, reached || !m_awaited ? 0 : m_awaitedRow + 1);
    if (after > before)
        beginInsertRows({}, before, after - 1);
    // The state changes between the begin and end of the insertion, so rowCount already equals
    // after when the insertion is announced.
    m_shownAll = loaded;
    if (reached) {
        m_awaited.reset();
        m_awaitedRow = -1;
    }
    if (after > before)
        endInsertRows();
    if (const int filledTo = qMin(loaded, before); filledTo > filledFrom)
        emit dataChanged(index(filledFrom, 0), index(filledTo - 1, columnCount() - 1));
}

void IndexListModel::awaitRecord(int position, std::unique_ptr<ColumnIndex> record)
{
    // Positions below m_shownAll are already loaded, and only a one-row index can stand for the
    // record.
    if (position < m_shownAll || !record || record->rowCount() != 1)
        return;
    const int before = rowCount();
    // While filtered, the awaited record is not shown, so it is only kept and no signal is due.
    if (!m_filter.isEmpty()) {
        m_awaited = std::move(record);
        m_awaitedRow = position;
        return;
    }
    if (position + 1 > before)
        beginInsertRows({}, before, position);
    m_awaited = std::move(record);
    m_awaitedRow = position;
    if (position + 1 > before)
        endInsertRows();
    else
        emit dataChanged(index(position, 0), index(position, columnCount() - 1));
}

void IndexListModel::takeRows(int from, std::vector<int>& rows)
{
    const bool all = m_filter.isEmpty();
    // Rows come in ascending index order, which keeps m_rows sorted. Each row taken adds its units
    // to every sum.
    for (int row = from; row < m_index.rowCount(); ++row) {
        if (!all && !m_filter.accepts(m_index, row))
            continue;
        rows.push_back(row);
        for (qsizetype i = 0; i < m_sumColumns.size(); ++i)
            m_sums[size_t(i)] += m_index.units(row, m_sumColumns[i]);
    }
}

void IndexListModel::refilter()
{
    std::vector<int> rows;
    m_sums.assign(size_t(m_sumColumns.size()), 0);
    takeRows(0, rows);
    if (m_filter.isEmpty()) {
        m_rows = {};
        m_shownAll = int(rows.size());
        if (m_awaited && m_shownAll > m_awaitedRow) {
            m_awaited.reset();
            m_awaitedRow = -1;
        }
    } else {
        m_rows = std::move(rows);
        // m_shownAll stays 0 while filtered, so awaitRecord then accepts any position.
        m_shownAll = 0;
    }
}

void IndexListModel::setFilter(int column, const QString& text, bool whole)
{
    m_filter.set(column, text, whole);
    beginResetModel();
    m_filter.prepare(m_index);
    refilter();
    endResetModel();
    emit sumsChanged();
}

void IndexListModel::clearFilter()
{
    if (m_filter.isEmpty())
        return;
    m_filter.clear();
    beginResetModel();
    refilter();
    endResetModel();
    emit sumsChanged();
}

QStringList IndexListModel::values(int column)
{
    if (column < 0 || column >= m_index.columnCount() || !m_index.hasColumns())
        return {};
    // Coded columns go through codedValues. Other columns collect the rows that accepts lets
    // through, with this column passed to it, and leave the texts to distinctTexts.
    m_filter.prepare(m_index);
    if (m_index.hasCodes(column))
        return codedValues(column);
    std::vector<int> rows;
    for (int row = 0; row < m_index.rowCount(); ++row)
        if (m_filter.accepts(m_index, row, column))
            rows.push_back(row);
    return m_index.distinctTexts(column, rows);
}

QStringList IndexListModel::codedValues(int column)
{
    const PackedNumbers& codes = m_index.codesOf(column);
    const TextDictionary& texts = m_index.dictionary(column);
    // One flag per dictionary entry, so each text is read once however many rows share it; every
    // code must be below texts.size(). Example: three texts and accepted rows with codes 2, 0 and
    // 2 flag codes 0 and 2, so present is [0, 2] unless one of those texts is empty.
    std::vector<char> seen(texts.size(), 0);
    for (int row = 0; row < m_index.rowCount(); ++row)
        if (m_filter.accepts(m_index, row, column))
            seen[size_t(codes.at(size_t(row)))] = 1;
    std::vector<quint32> present;
    for (quint32 code = 0; code < texts.size(); ++code)
        if (seen[code] && !texts.text(code).isEmpty())
            present.push_back(code);
    QStringList list;
    list.reserve(qsizetype(present.size()));
    for (const quint32 code : m_index.codesInOrder(column, std::move(present)))
        list.append(texts.text(code).toString());
    return list;
}

void IndexListModel::setSumColumns(const QList<int>& columns)
{
    m_sumColumns = columns;
    m_sums.assign(size_t(columns.size()), 0);
    // The sums are recomputed over the rows shown now. The empty rows and the awaited record have
    // no index row behind them and fail the bound check.
    for (int row = 0; row < rowCount(); ++row)
        if (const int at = indexRow(row); at < m_index.rowCount())
            for (qsizetype i = 0; i < columns.size(); ++i)
                m_sums[size_t(i)] += m_index.units(at, columns[i]);
    emit sumsChanged();
}

core::Decimal IndexListModel::sum(int column) const
{
    const qsizetype i = m_sumColumns.indexOf(column);
    // A column that is not summed, or an index without columns, gives a default Decimal.
    return i < 0 || !m_index.hasColumns() ? core::Decimal{}
                                          : core::Decimal{m_sums[size_t(i)], m_index.column(column).scale};
}

QString IndexListModel::sumText(int column) const
{
    return m_sumColumns.contains(column) && m_index.hasColumns() ? m_index.numberText(column, sum(column).units)
                                                                 : QString();
}

int IndexListModel::indexRow(int row) const
{
    if (row < 0 || row >= rowCount())
        return -1;
    // Unfiltered, the mapping is the identity, so empty and awaited rows give numbers not below
    // m_index.rowCount(); callers check that bound.
    return m_filter.isEmpty() ? row : m_rows[size_t(row)];
}

int IndexListModel::rowOfIndexRow(int indexRow) const
{
    if (indexRow < 0)
        return -1;
    if (m_filter.isEmpty())
        return indexRow < m_shownAll ? indexRow : -1;
    // The binary search relies on m_rows being ascending.
    const auto found = std::lower_bound(m_rows.begin(), m_rows.end(), indexRow);
    return found != m_rows.end() && *found == indexRow ? int(found - m_rows.begin()) : -1;
}

qint64 IndexListModel::keyOfRow(int row) const
{
    if (const int at = indexRow(row); at >= 0 && at < m_index.rowCount())
        return m_index.key(at);
    return showsAwaited() && row == m_awaitedRow ? m_awaited->key(0) : -1;
}

int IndexListModel::rowOfKey(qint64 key) const
{
    if (const int row = rowOfIndexRow(m_index.rowOfKey(key)); row >= 0)
        return row;
    return showsAwaited() && key == m_awaited->key(0) ? m_awaitedRow : -1;
}

int IndexListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    if (!m_filter.isEmpty())
        return int(m_rows.size());
    // Example: 200 loaded rows and a record awaited at 7000 give 7001 rows.
    return showsAwaited() ? qMax(m_shownAll, m_awaitedRow + 1) : m_shownAll;
}

int IndexListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_index.columnCount();
}

QVariant IndexListModel::data(const QModelIndex& index, int role) const
{
    int row = index.isValid() ? indexRow(index.row()) : -1;
    const ColumnIndex* source = &m_index;
    // The awaited row reads row 0 of its own index. The empty rows before it fail the bounds check
    // below and show nothing.
    if (row >= m_index.rowCount() && showsAwaited() && index.row() == m_awaitedRow) {
        source = m_awaited.get();
        row = 0;
    }
    if (row < 0 || index.column() >= source->columnCount() || row >= source->rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole: return source->text(row, index.column());
    case Qt::TextAlignmentRole:
        return int((isNumeric(source->column(index.column())) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    default: return {};
    }
}

QVariant IndexListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
        return m_index.gridColumns()[section].caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace ui
