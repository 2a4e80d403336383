#include "ui/filter_table_view.h"

#include "ui/dataset_grid.h"
#include "ui/dataset_grid_delegate.h"
#include "ui/error_guard.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScopedValueRollback>

namespace ui {

FilterTableView::FilterTableView(QWidget* parent)
    : QTableView(parent)
{
    setItemDelegate(new DatasetGridDelegate(this));
    setSelectionMode(SingleSelection);
    setEditTriggers(DoubleClicked | SelectedClicked | EditKeyPressed | AnyKeyPressed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

void FilterTableView::setOrderedModel(KeyOrderedModel* model)
{
    if (m_model)
        disconnect(&m_model->dataset(), nullptr, this, nullptr);
    m_model = model;
    setModel(model);
    if (!model)
        return;
    const DatasetModel& columns = model->datasetModel();
    for (int column = 0; column < columns.columnCount(); ++column)
        setColumnHidden(column, !columns.gridColumn(column).visible);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &FilterTableView::viewMoved);
    connect(&model->dataset(), &fb::Dataset::currentChanged, this, &FilterTableView::showCurrentRecord);
    connect(model, &QAbstractItemModel::modelReset, this, &FilterTableView::showCurrentRecord);
    connect(model, &QAbstractItemModel::rowsInserted, this, &FilterTableView::showCurrentRecord);
    showCurrentRecord();
}

void FilterTableView::setAlwaysShowEditor(bool on)
{
    m_alwaysShowEditor = on;
    scheduleEditor();
}

void FilterTableView::setWholeRowFocus(bool on)
{
    m_wholeRowFocus = on;
    setSelectionBehavior(on ? SelectRows : SelectItems);
    setEditTriggers(on ? NoEditTriggers : DoubleClicked | SelectedClicked | EditKeyPressed | AnyKeyPressed);
}

bool FilterTableView::isFocusable(int column) const
{
    if (!m_model || column < 0 || column >= m_model->columnCount() || isColumnHidden(column))
        return false;
    return m_wholeRowFocus || m_model->datasetModel().gridColumn(column).editable;
}

void FilterTableView::focusField(const QString& field)
{
    const int column = m_model ? m_model->datasetModel().columnOfField(field) : -1;
    const int row = m_model ? m_model->rowOfRecord(m_model->dataset().currentRow()) : -1;
    if (column < 0 || row < 0)
        return;
    setFocus(Qt::OtherFocusReason);
    moveTo(m_model->index(row, column));
    scheduleEditor();
}

QRect FilterTableView::emptyNoteRect() const
{
    const int margin = fontMetrics().height() / 2;
    return QRect(0, margin, viewport()->width(), fontMetrics().height() + margin);
}

// ---- following the dataset

void FilterTableView::viewMoved()
{
    const QModelIndex current = currentIndex();
    if (!m_model || m_model->datasetModel().isFollowingDataset() || !current.isValid())
        return;
    fb::Dataset& dataset = m_model->dataset();
    const int record = m_model->recordOfRow(current.row());
    if (!dataset.isActive() || record < 0 || record == dataset.currentRow())
        return;
    // A pending record that cannot be stored keeps the dataset where it is.
    if (!guarded(this, [&] { dataset.moveTo(record); }))
        showCurrentRecord();
}

void FilterTableView::showCurrentRecord()
{
    if (!m_model)
        return;
    const fb::Dataset& dataset = m_model->dataset();
    const int row = dataset.isActive() ? m_model->rowOfRecord(dataset.currentRow()) : -1;
    const QModelIndex current = currentIndex();
    if (row < 0 || (current.isValid() && current.row() == row))
        return;
    const bool keepColumn = current.isValid() && dataset.state() != fb::DatasetState::Insert;
    const int column = keepColumn ? current.column() : firstFocusableColumn();
    if (column < 0)
        return;
    QItemSelectionModel::SelectionFlags command = QItemSelectionModel::ClearAndSelect;
    if (m_wholeRowFocus)
        command |= QItemSelectionModel::Rows;
    selectionModel()->setCurrentIndex(m_model->index(row, column), command);
}

// ---- editing

bool FilterTableView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (m_wholeRowFocus)
        return false;
    const bool editing = QTableView::edit(index, trigger, event);
    if (editing)
        m_editedCell = index;
    return editing;
}

void FilterTableView::commitData(QWidget* editor)
{
    auto* cell = qobject_cast<QLineEdit*>(editor);
    if (!cell || !cell->isModified() || !m_editedCell.isValid())
        return;
    if (!model()->setData(m_editedCell, cell->text())) {
        m_rejected = true;
        return;
    }
    cell->setModified(false);
}

void FilterTableView::commitEditor()
{
    if (QWidget* editor = isEditorOpen() ? indexWidget(m_editedCell) : nullptr)
        commitData(editor);
}

void FilterTableView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // A value the dataset refused stays in its editor for the user to correct, unless
    // the view is already on its way to another cell.
    if (std::exchange(m_rejected, false) && !m_movingCurrent)
        return;
    const bool moveOn = hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
    QTableView::closeEditor(editor, moveOn ? QAbstractItemDelegate::NoHint : hint);
    if (moveOn)
        moveTo(nextCell(currentIndex(), hint == QAbstractItemDelegate::EditNextItem ? 1 : -1));
    scheduleEditor();
}

void FilterTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    {
        const QScopedValueRollback moving(m_movingCurrent, true);
        QTableView::currentChanged(current, previous);
    }
    scheduleEditor();
}

// ---- moving

QModelIndex FilterTableView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    switch (action) {
    case MoveNext: return nextCell(current, 1);
    case MovePrevious: return nextCell(current, -1);
    default: break;
    }
    return QTableView::moveCursor(action, modifiers);
}

void FilterTableView::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    scheduleEditor();
}

void FilterTableView::keyPressEvent(QKeyEvent* event)
{
    if (!m_wholeRowFocus && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        moveTo(nextCell(currentIndex(), 1));
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void FilterTableView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (!model() || model()->rowCount() > 0)
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    painter.drawText(emptyNoteRect(), Qt::AlignHCenter | Qt::AlignVCenter, DatasetGrid::emptyNote());
}

QList<int> FilterTableView::focusableColumns() const
{
    QList<int> columns;
    for (int visual = 0; visual < horizontalHeader()->count(); ++visual) {
        const int column = horizontalHeader()->logicalIndex(visual);
        if (isFocusable(column))
            columns.append(column);
    }
    return columns;
}

int FilterTableView::firstFocusableColumn() const
{
    const QList<int> columns = focusableColumns();
    return columns.isEmpty() ? -1 : columns.first();
}

QModelIndex FilterTableView::nextCell(const QModelIndex& from, int step) const
{
    const QList<int> columns = focusableColumns();
    if (!from.isValid() || columns.isEmpty())
        return from;
    if (m_wholeRowFocus) {
        const int row = from.row() + step;
        return row < 0 || row >= model()->rowCount() ? from : model()->index(row, from.column());
    }
    qsizetype position = columns.indexOf(from.column());
    int row = from.row();
    position = position < 0 ? (step > 0 ? 0 : columns.size() - 1) : position + step;
    if (position >= columns.size()) {
        position = 0;
        ++row;
    } else if (position < 0) {
        position = columns.size() - 1;
        --row;
    }
    if (row < 0 || row >= model()->rowCount())
        return from;
    return model()->index(row, columns[position]);
}

void FilterTableView::moveTo(const QModelIndex& cell)
{
    if (cell.isValid() && cell != currentIndex())
        setCurrentIndex(cell);
}

void FilterTableView::scheduleEditor()
{
    if (m_alwaysShowEditor && !m_wholeRowFocus)
        QMetaObject::invokeMethod(this, &FilterTableView::showEditor, Qt::QueuedConnection);
}

void FilterTableView::showEditor()
{
    const QModelIndex current = currentIndex();
    if (m_alwaysShowEditor && state() != EditingState && current.isValid() && hasFocusWithin()
        && (current.flags() & Qt::ItemIsEditable) && isFocusable(current.column()))
        edit(current);
}

bool FilterTableView::hasFocusWithin() const
{
    // The filter row lies in the header, which is ours too, but is not the rows.
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == this || viewport()->isAncestorOf(focus));
}

} // namespace ui
