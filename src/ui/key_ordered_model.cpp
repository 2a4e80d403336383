/*
 * Keeps a permutation of a dataset model's rows. m_records maps the rows shown here to dataset
 * rows, and m_rows is its inverse, rebuilt by indexRows after each change. rebuild orders the rows
 * by the integer key, then stable-sorts them by the chosen column, so equal values keep key order.
 * follow connects the source's inserts, removals, data changes and resets, which are handled one
 * record at a time without re-sorting.
 */
#include "ui/key_ordered_model.h"

#include "ui/value_order.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace ui {

KeyOrderedModel::KeyOrderedModel(DatasetModel& source, QString keyField, QObject* parent)
    : QAbstractProxyModel(parent)
    , m_source(source)
    , m_keyField(std::move(keyField))
{
    QAbstractProxyModel::setSourceModel(&source);
    follow();
    rebuild();
}

void KeyOrderedModel::follow()
{
    // A reset of the dataset resets this model too, and the order is rebuilt once the new rows are
    // in.
    connect(&m_source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(&m_source, &QAbstractItemModel::modelReset, this, [this] {
        rebuild();
        endResetModel();
    });
    connect(&m_source, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        for (int row = first; row <= last; ++row)
            recordInserted(row);
    });
    // Removal is handled in two steps: the row is announced while its mapping is still valid and
    // erased only afterwards.
    connect(&m_source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) {
                // The dataset removes one record at a time.
                Q_ASSERT(first == last);
                recordAboutToBeRemoved(first);
            });
    connect(&m_source, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int) { recordRemoved(first); });
    connect(&m_source, &QAbstractItemModel::dataChanged, this, &KeyOrderedModel::recordsChanged);
    connect(&m_source, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
}

qint64 KeyOrderedModel::key(int datasetRow) const
{
    const fb::Value& value = dataset().rowValues(datasetRow)[size_t(m_keyIndex)];
    // Whole decimals give their units directly. Nulls get the largest value, so records without a
    // key sort last.
    if (const auto* whole = value.get<core::Decimal>(); whole && whole->scale == 0)
        return whole->units;
    return value.isNull() ? std::numeric_limits<qint64>::max() : value.asInteger();
}

void KeyOrderedModel::rebuild()
{
    const fb::Dataset& d = dataset();
    const int count = m_source.rowCount();
    // Without an active dataset or the key field, the rows stay in dataset order.
    m_keyIndex = d.isActive() ? d.fieldIndex(m_keyField) : -1;
    m_records.resize(size_t(count));
    std::iota(m_records.begin(), m_records.end(), 0);
    if (m_keyIndex >= 0) {
        std::vector<qint64> keys(static_cast<size_t>(count));
        for (int row = 0; row < count; ++row)
            keys[size_t(row)] = key(row);
        // The keys are read once, and the sort is skipped when the dataset already holds them in
        // order. The stable sort keeps equal keys in dataset order.
        if (!std::is_sorted(keys.begin(), keys.end()))
            std::stable_sort(m_records.begin(), m_records.end(),
                             [&](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });
    }
    sortBySortColumn();
    indexRows();
}

void KeyOrderedModel::sortBySortColumn()
{
    const fb::Dataset& d = dataset();
    if (m_sortColumn < 0 || m_sortColumn >= m_source.columnCount() || !d.isActive())
        return;
    const int field = d.fieldIndex(m_source.gridColumn(m_sortColumn).field);
    if (field < 0)
        return;
    const bool descending = m_sortOrder == Qt::DescendingOrder;
    std::stable_sort(m_records.begin(), m_records.end(), [&](int a, int b) {
        const int c = compareValues(d.rowValues(a)[size_t(field)], d.rowValues(b)[size_t(field)]);
        // Descending order reverses only the comparison, so ties still keep ascending key order.
        return descending ? c > 0 : c < 0;
    });
}

void KeyOrderedModel::sort(int column, Qt::SortOrder order)
{
    m_sortColumn = column;
    m_sortOrder = order;
    beginResetModel();
    rebuild();
    endResetModel();
}

void KeyOrderedModel::indexRows()
{
    // Any dataset row missing from m_records keeps -1.
    m_rows.assign(m_records.size(), -1);
    for (size_t row = 0; row < m_records.size(); ++row)
        m_rows[size_t(m_records[row])] = int(row);
}

void KeyOrderedModel::recordInserted(int datasetRow)
{
    // The dataset's rows from datasetRow on moved down one, so their numbers shift first. Example:
    // m_records [2, 0, 1] and a record inserted at dataset row 1 become [3, 0, 2] before row 1 is
    // placed.
    for (int& record : m_records)
        if (record >= datasetRow)
            ++record;
    auto at = m_records.end();
    if (m_keyIndex >= 0) {
        const qint64 newKey = key(datasetRow);
        // upper_bound treats the rows as being in key order and puts the record after any with an
        // equal key: keys 3, 5, 5 and 8 with a new key of 5 give row 3. Without a key field the
        // record goes last.
        at = std::upper_bound(m_records.begin(), m_records.end(), newKey,
                              [this](qint64 k, int record) { return k < key(record); });
    }
    const int row = int(at - m_records.begin());
    beginInsertRows({}, row, row);
    m_records.insert(at, datasetRow);
    // The inverse is rebuilt before endInsertRows, so views that read the new row map it
    // correctly.
    indexRows();
    endInsertRows();
}

void KeyOrderedModel::recordAboutToBeRemoved(int datasetRow)
{
    const int row = rowOfRecord(datasetRow);
    beginRemoveRows({}, row, row);
}

void KeyOrderedModel::recordRemoved(int datasetRow)
{
    // rowOfRecord still uses the mapping from before the removal; the renumbering and indexRows
    // follow it.
    m_records.erase(m_records.begin() + rowOfRecord(datasetRow));
    for (int& record : m_records)
        if (record > datasetRow)
            --record;
    indexRows();
    endRemoveRows();
}

void KeyOrderedModel::recordsChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    // Records changed together may sit far apart here, so each one is mapped and announced on its
    // own.
    for (int record = topLeft.row(); record <= bottomRight.row(); ++record) {
        const int row = rowOfRecord(record);
        if (row >= 0)
            emit dataChanged(index(row, topLeft.column()), index(row, bottomRight.column()));
    }
}

int KeyOrderedModel::rowOfRecord(int datasetRow) const
{
    return datasetRow >= 0 && size_t(datasetRow) < m_rows.size() ? m_rows[size_t(datasetRow)] : -1;
}

int KeyOrderedModel::recordOfRow(int row) const
{
    return row >= 0 && size_t(row) < m_records.size() ? m_records[size_t(row)] : -1;
}

QModelIndex KeyOrderedModel::mapToSource(const QModelIndex& proxyIndex) const
{
    const int record = proxyIndex.isValid() ? recordOfRow(proxyIndex.row()) : -1;
    return record < 0 ? QModelIndex() : m_source.index(record, proxyIndex.column());
}

QModelIndex KeyOrderedModel::mapFromSource(const QModelIndex& sourceIndex) const
{
    const int row = sourceIndex.isValid() ? rowOfRecord(sourceIndex.row()) : -1;
    return row < 0 ? QModelIndex() : index(row, sourceIndex.column());
}

QModelIndex KeyOrderedModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column);
}

QModelIndex KeyOrderedModel::parent(const QModelIndex&) const
{
    return {};
}

int KeyOrderedModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_records.size());
}

int KeyOrderedModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_source.columnCount();
}

QVariant KeyOrderedModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Columns are not rearranged, so header sections pass through unchanged.
    return m_source.headerData(section, orientation, role);
}

} // namespace ui
