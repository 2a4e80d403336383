/*
 * Keeps the view's current cell and the dataset's current record in step in both directions. The
 * link is a child of the view, so it goes with the view. The constructor routes the view's row
 * changes to viewMoved, and the dataset's record changes and the view model's reset to
 * showCurrentRecord, then aligns the two once. The two handlers do not loop: each one stops when
 * the other side is already on the record it would move to.
 */
#include "ui/dataset_view_link.h"

#include "ui/dataset_model.h"
#include "ui/editing_table_view.h"
#include "ui/error_guard.h"

namespace ui {

DatasetViewLink::DatasetViewLink(EditingTableView& view, DatasetModel& model)
    : QObject(&view)
    , m_view(view)
    , m_model(model)
{
    connect(view.selectionModel(), &QItemSelectionModel::currentRowChanged, this, &DatasetViewLink::viewMoved);
    connect(&model.dataset(), &fb::Dataset::currentChanged, this, &DatasetViewLink::showCurrentRecord);
    connect(view.model(), &QAbstractItemModel::modelReset, this, &DatasetViewLink::showCurrentRecord);
    showCurrentRecord();
}

void DatasetViewLink::viewMoved()
{
    fb::Dataset& dataset = m_model.dataset();
    const QModelIndex current = m_view.currentIndex();
    if (m_model.isFollowingDataset() || !current.isValid())
        return;
    const int record = m_view.recordOfRow(current.row());
    // A closed dataset, a row with no record, or a record that is already current leaves the
    // dataset alone. The last case is what stops the echo of showCurrentRecord's own
    // setCurrentIndex.
    if (!dataset.isActive() || record < 0 || record == dataset.currentRow())
        return;
    // A pending record that cannot be stored keeps the dataset where it is.
    if (!guarded(&m_view, [&] { dataset.moveTo(record); }))
        showCurrentRecord();
}

void DatasetViewLink::showCurrentRecord()
{
    const fb::Dataset& dataset = m_model.dataset();
    // The row is -1 when the dataset is closed or the view has no row for the record. Either case
    // leaves the view as it is.
    const int row = dataset.isActive() ? m_view.rowOfRecord(dataset.currentRow()) : -1;
    const QModelIndex current = m_view.currentIndex();
    if (row < 0 || (current.isValid() && current.row() == row))
        return;
    // A record being inserted starts at the first focusable column. Otherwise the column is kept:
    // from cell (2, 3), a record shown at row 5 lands on (5, 3).
    const bool keepColumn = current.isValid() && dataset.state() != fb::DatasetState::Insert;
    const int column = keepColumn ? current.column() : m_view.firstFocusableColumn();
    if (column < 0)
        return;
    QItemSelectionModel::SelectionFlags command = QItemSelectionModel::ClearAndSelect;
    // In row-selection mode, the Rows flag makes the new current cell select its whole row, not
    // the single cell.
    if (m_view.selectionBehavior() == QAbstractItemView::SelectRows)
        command |= QItemSelectionModel::Rows;
    m_view.selectionModel()->setCurrentIndex(m_view.model()->index(row, column), command);
}

} // namespace ui
