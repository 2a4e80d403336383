/*
 * Puts a dataset model behind a KeyOrderedModel that maps between grid rows and dataset records.
 * moveCursor and mousePressEvent keep arrows and clicks off read-only columns. They fall back to
 * the current column, or else the first focusable one.
 */
#include "ui/dataset_grid.h"

#include <QMouseEvent>

namespace ui {

DatasetGrid::DatasetGrid(QWidget* parent)
    : EditingTableView(parent)
{
}

void DatasetGrid::setDatasetModel(DatasetModel* model)
{
    // The grid owns the previous row model and replaces it. A null model clears the grid.
    delete m_rows;
    // No key field: the rows stay in the dataset's order until a header is clicked.
    m_rows = model ? new KeyOrderedModel(*model, QString(), this) : nullptr;
    showRows(m_rows, model);
    // Each reset of the row model calls showCurrentRecord.
    if (m_rows)
        connect(m_rows, &QAbstractItemModel::modelReset, this, &DatasetGrid::showCurrentRecord);
}

int DatasetGrid::rowOfRecord(int datasetRow) const
{
    return m_rows ? m_rows->rowOfRecord(datasetRow) : -1;
}

int DatasetGrid::recordOfRow(int row) const
{
    return m_rows ? m_rows->recordOfRow(row) : -1;
}

bool DatasetGrid::takesFocus(int column) const
{
    return datasetModel()->gridColumn(column).editable || !datasetModel()->hasEditableColumn();
}

QModelIndex DatasetGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    switch (action) {
    case MoveNext:
    case MovePrevious: return EditingTableView::moveCursor(action, modifiers);
    case MoveLeft:
    case MoveRight: {
        const QModelIndex beside = nextCell(current, action == MoveRight ? 1 : -1);
        // Left and right stay within the row: a step that would wrap to another row keeps the
        // current cell.
        return beside.row() == current.row() ? beside : current;
    }
    default: break;
    }
    const QModelIndex moved = EditingTableView::moveCursor(action, modifiers);
    if (!moved.isValid() || isFocusable(moved.column()))
        return moved;
    // A vertical or page move that lands on a read-only column keeps the current column if it is
    // focusable, else takes the first focusable one. With none, the cursor stays.
    const int column = isFocusable(current.column()) ? current.column() : firstFocusableColumn();
    return column < 0 ? current : model()->index(moved.row(), column);
}

void DatasetGrid::mousePressEvent(QMouseEvent* event)
{
    // A read-only cell is not entered: the click picks its row and the grid stays in
    // the column it was in.
    const QModelIndex at = indexAt(event->position().toPoint());
    if (at.isValid() && !isFocusable(at.column())) {
        setFocus(Qt::MouseFocusReason);
        const int column = isFocusable(currentIndex().column()) ? currentIndex().column() : firstFocusableColumn();
        if (column >= 0)
            moveTo(model()->index(at.row(), column));
        event->accept();
        return;
    }
    EditingTableView::mousePressEvent(event);
}

} // namespace ui
