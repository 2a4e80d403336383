/*
 * Exposes a fb::Dataset as a Qt table whose columns come from a GridColumn list, each mapped by
 * name to a dataset field. follow turns the dataset's reset, insert and remove signal pairs into
 * the matching begin and end model calls, with m_following set between them. findFields rebuilds
 * the field map after each reset. Edits go through setData to store, which converts the text and
 * writes it into the current record.
 */
#include "ui/dataset_model.h"

#include "ui/error_guard.h"
#include "ui/field_text.h"

namespace ui {

DatasetModel::DatasetModel(fb::Dataset& dataset, QList<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent)
    , m_dataset(dataset)
    , m_columns(std::move(columns))
{
    findFields();
    follow();
}

void DatasetModel::follow()
{
    connect(&m_dataset, &fb::Dataset::aboutToReset, this, [this] {
        // Set before beginResetModel so views reacting to the reset already see it.
        m_following = true;
        beginResetModel();
    });
    connect(&m_dataset, &fb::Dataset::wasReset, this, [this] {
        // The field map is rebuilt before endResetModel so views reading data after the reset find
        // the new fields.
        findFields();
        endResetModel();
        m_following = false;
    });
    connect(&m_dataset, &fb::Dataset::aboutToInsertRow, this, [this](int row) {
        m_following = true;
        beginInsertRows({}, row, row);
    });
    connect(&m_dataset, &fb::Dataset::rowInserted, this, [this] {
        endInsertRows();
        m_following = false;
    });
    connect(&m_dataset, &fb::Dataset::aboutToRemoveRow, this, [this](int row) {
        m_following = true;
        beginRemoveRows({}, row, row);
    });
    connect(&m_dataset, &fb::Dataset::rowRemoved, this, [this] {
        endRemoveRows();
        m_following = false;
    });
    // A changed row repaints every column of that row. The row set is unchanged, so m_following is
    // left alone.
    connect(&m_dataset, &fb::Dataset::rowChanged, this,
            [this](int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); });
}

void DatasetModel::findFields()
{
    m_fields.clear();
    for (const GridColumn& c : std::as_const(m_columns))
        m_fields.append(m_dataset.isActive() ? m_dataset.fieldIndex(c.field) : -1);
}

int DatasetModel::columnOfField(const QString& field) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool DatasetModel::hasEditableColumn() const
{
    return std::any_of(m_columns.cbegin(), m_columns.cend(), [](const GridColumn& c) { return c.editable; });
}

const fb::Column* DatasetModel::column(int gridColumn) const
{
    // value() gives -1 for an out-of-range grid column, so an unknown column reads as unbound.
    const int field = m_fields.value(gridColumn, -1);
    return field >= 0 ? &m_dataset.column(field) : nullptr;
}

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_dataset.isActive() ? 0 : m_dataset.recordCount();
}

int DatasetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    // Rows past recordCount and unbound columns give an empty variant.
    const fb::Column* c = index.isValid() && index.row() < rowCount() ? column(index.column()) : nullptr;
    if (!c)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Display and edit roles give the same formatted text, so an editor starts from what the
        // cell shows.
        return displayText(*c, m_dataset.value(index.row(), m_fields[index.column()]),
                           m_columns[index.column()].format);
    case Qt::TextAlignmentRole: return int((isNumeric(*c) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case MaxTextLengthRole: return maxTextLength(*c);
    default: return {};
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns[section].caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A column is editable only when it is declared so and bound to a field.
    return m_columns[index.column()].editable && column(index.column()) ? flags | Qt::ItemIsEditable : flags;
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // The flags check makes sure the column is bound before store dereferences column().
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    return guarded(nullptr, [&] { store(index.row(), index.column(), value.toString()); });
}

void DatasetModel::store(int row, int gridColumn, const QString& text)
{
    const fb::Value value = valueFromText(*column(gridColumn), text, m_columns[gridColumn].format.decimals());
    // The target row becomes current first, since setCurrentValue writes to the current record.
    if (m_dataset.currentRow() != row)
        m_dataset.moveTo(row);
    m_dataset.edit();
    m_dataset.setCurrentValue(m_fields[gridColumn], value);
}

} // namespace ui
