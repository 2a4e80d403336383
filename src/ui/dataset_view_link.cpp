#include "ui/dataset_view_link.h"

#include "ui/dataset_model.h"
#include "ui/error_guard.h"

#include <QTableView>

namespace ui {

DatasetViewLink::DatasetViewLink(QTableView& view, DatasetModel& model, std::function<int()> firstColumn)
    : QObject(&view)
    , m_view(view)
    , m_model(model)
    , m_firstColumn(firstColumn ? std::move(firstColumn) : [this] { return firstVisibleColumn(); })
{
    connect(view.selectionModel(), &QItemSelectionModel::currentRowChanged, this, &DatasetViewLink::viewMoved);
    connect(&model.dataset(), &fb::Dataset::currentChanged, this, &DatasetViewLink::showCurrentRecord);
    connect(&model, &QAbstractItemModel::modelReset, this, &DatasetViewLink::showCurrentRecord);
    showCurrentRecord();
}

void DatasetViewLink::viewMoved()
{
    fb::Dataset& dataset = m_model.dataset();
    const QModelIndex current = m_view.currentIndex();
    if (m_model.isFollowingDataset() || !current.isValid() || !dataset.isActive()
        || current.row() == dataset.currentRow())
        return;
    // A pending record that cannot be stored keeps the dataset where it is.
    if (!guarded(&m_view, [&] { dataset.moveTo(current.row()); }))
        showCurrentRecord();
}

void DatasetViewLink::showCurrentRecord()
{
    const fb::Dataset& dataset = m_model.dataset();
    const int row = dataset.isActive() ? dataset.currentRow() : -1;
    const QModelIndex current = m_view.currentIndex();
    if (row < 0 || row >= m_model.rowCount() || (current.isValid() && current.row() == row))
        return;
    const bool keepColumn = current.isValid() && dataset.state() != fb::DatasetState::Insert;
    const int column = keepColumn ? current.column() : m_firstColumn();
    if (column < 0)
        return;
    QItemSelectionModel::SelectionFlags command = QItemSelectionModel::ClearAndSelect;
    if (m_view.selectionBehavior() == QAbstractItemView::SelectRows)
        command |= QItemSelectionModel::Rows;
    m_view.selectionModel()->setCurrentIndex(m_model.index(row, column), command);
}

int DatasetViewLink::firstVisibleColumn() const
{
    for (int column = 0; column < m_model.columnCount(); ++column)
        if (!m_view.isColumnHidden(column))
            return column;
    return -1;
}

} // namespace ui
