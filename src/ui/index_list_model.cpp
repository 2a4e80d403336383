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
    beginResetModel();
    m_filter.forgetCodes();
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
    m_filter.prepare(m_index);
    takeRows(firstNewRow, rows);
    if (rows.empty())
        return;
    const int first = rowCount();
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    if (m_filter.isEmpty())
        m_shownAll += int(rows.size());
    else
        m_rows.insert(m_rows.end(), rows.begin(), rows.end());
    endInsertRows();
    emit sumsChanged();
}

void IndexListModel::takeRows(int from, std::vector<int>& rows)
{
    const bool all = m_filter.isEmpty();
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
    } else {
        m_rows = std::move(rows);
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
    for (int row = 0; row < rowCount(); ++row)
        for (qsizetype i = 0; i < columns.size(); ++i)
            m_sums[size_t(i)] += m_index.units(indexRow(row), columns[i]);
    emit sumsChanged();
}

core::Decimal IndexListModel::sum(int column) const
{
    const qsizetype i = m_sumColumns.indexOf(column);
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
    return m_filter.isEmpty() ? row : m_rows[size_t(row)];
}

int IndexListModel::rowOfIndexRow(int indexRow) const
{
    if (indexRow < 0)
        return -1;
    if (m_filter.isEmpty())
        return indexRow < m_shownAll ? indexRow : -1;
    const auto found = std::lower_bound(m_rows.begin(), m_rows.end(), indexRow);
    return found != m_rows.end() && *found == indexRow ? int(found - m_rows.begin()) : -1;
}

int IndexListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return m_filter.isEmpty() ? m_shownAll : int(m_rows.size());
}

int IndexListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_index.columnCount();
}

QVariant IndexListModel::data(const QModelIndex& index, int role) const
{
    const int row = index.isValid() ? indexRow(index.row()) : -1;
    if (row < 0 || index.column() >= m_index.columnCount() || row >= m_index.rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole: return m_index.text(row, index.column());
    case Qt::TextAlignmentRole:
        return int((isNumeric(m_index.column(index.column())) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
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
