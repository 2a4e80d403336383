#include "ui/dataset_grid.h"

#include "ui/dataset_grid_delegate.h"
#include "ui/dataset_view_link.h"
#include "ui/error_guard.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScopedValueRollback>

namespace ui {

DatasetGrid::DatasetGrid(QWidget* parent)
    : QTableView(parent)
{
    setItemDelegate(new DatasetGridDelegate(this));
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectItems);
    setEditTriggers(DoubleClicked | SelectedClicked | EditKeyPressed | AnyKeyPressed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    verticalHeader()->hide();
}

void DatasetGrid::setDatasetModel(DatasetModel* model)
{
    delete m_link;
    m_link = nullptr;
    m_model = model;
    setModel(model);
    if (!model)
        return;
    for (int column = 0; column < model->columnCount(); ++column)
        setColumnHidden(column, !model->gridColumn(column).visible);
    m_link = new DatasetViewLink(*this, *model, [this] { return firstFocusableColumn(); });
}

void DatasetGrid::setAlwaysShowEditor(bool on)
{
    m_alwaysShowEditor = on;
    scheduleEditor();
}

bool DatasetGrid::isFocusable(int column) const
{
    if (!m_model || column < 0 || column >= m_model->columnCount() || isColumnHidden(column))
        return false;
    return m_model->gridColumn(column).editable || !m_model->hasEditableColumn();
}

void DatasetGrid::focusField(const QString& field)
{
    const int column = m_model ? m_model->columnOfField(field) : -1;
    const int row = m_model ? m_model->dataset().currentRow() : -1;
    if (column < 0 || row < 0 || row >= m_model->rowCount())
        return;
    setFocus(Qt::OtherFocusReason);
    moveTo(m_model->index(row, column));
    scheduleEditor();
}

QRect DatasetGrid::emptyNoteRect() const
{
    const int margin = fontMetrics().height() / 2;
    return QRect(0, margin, viewport()->width(), fontMetrics().height() + margin);
}

bool DatasetGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    const bool editing = QTableView::edit(index, trigger, event);
    if (editing)
        m_editedCell = index;
    return editing;
}

void DatasetGrid::commitData(QWidget* editor)
{
    auto* cell = qobject_cast<QLineEdit*>(editor);
    if (!cell || !cell->isModified() || !m_editedCell.isValid())
        return;
    const QModelIndex index = m_editedCell;
    if (!model()->setData(index, cell->text())) {
        m_rejected = true;
        return;
    }
    cell->setModified(false);
    guarded(this, [&] { emit editValueChanged(index); });
}

void DatasetGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // A value the dataset refused stays in its editor for the user to correct, unless
    // the grid is already on its way to another cell.
    if (std::exchange(m_rejected, false) && !m_movingCurrent)
        return;
    const bool moveOn = hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
    QTableView::closeEditor(editor, moveOn ? QAbstractItemDelegate::NoHint : hint);
    if (moveOn)
        moveTo(nextCell(currentIndex(), hint == QAbstractItemDelegate::EditNextItem ? 1 : -1));
    scheduleEditor();
}

void DatasetGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    {
        const QScopedValueRollback moving(m_movingCurrent, true);
        QTableView::currentChanged(current, previous);
    }
    scheduleEditor();
}

QModelIndex DatasetGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    switch (action) {
    case MoveNext: return nextCell(current, 1);
    case MovePrevious: return nextCell(current, -1);
    case MoveLeft:
    case MoveRight: {
        const QModelIndex beside = nextCell(current, action == MoveRight ? 1 : -1);
        return beside.row() == current.row() ? beside : current;
    }
    default: break;
    }
    const QModelIndex moved = QTableView::moveCursor(action, modifiers);
    if (!moved.isValid() || isFocusable(moved.column()))
        return moved;
    const int column = isFocusable(current.column()) ? current.column() : firstFocusableColumn();
    return column < 0 ? current : model()->index(moved.row(), column);
}

void DatasetGrid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    scheduleEditor();
}

void DatasetGrid::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        moveTo(nextCell(currentIndex(), 1));
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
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
    QTableView::mousePressEvent(event);
}

void DatasetGrid::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (!model() || model()->rowCount() > 0)
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    painter.drawText(emptyNoteRect(), Qt::AlignHCenter | Qt::AlignVCenter, emptyNote());
}

QList<int> DatasetGrid::focusableColumns() const
{
    QList<int> columns;
    for (int visual = 0; visual < horizontalHeader()->count(); ++visual) {
        const int column = horizontalHeader()->logicalIndex(visual);
        if (isFocusable(column))
            columns.append(column);
    }
    return columns;
}

int DatasetGrid::firstFocusableColumn() const
{
    const QList<int> columns = focusableColumns();
    return columns.isEmpty() ? -1 : columns.first();
}

QModelIndex DatasetGrid::nextCell(const QModelIndex& from, int step) const
{
    const QList<int> columns = focusableColumns();
    if (!from.isValid() || columns.isEmpty())
        return from;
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

void DatasetGrid::moveTo(const QModelIndex& cell)
{
    if (cell.isValid() && cell != currentIndex())
        setCurrentIndex(cell);
}

void DatasetGrid::scheduleEditor()
{
    if (m_alwaysShowEditor)
        QMetaObject::invokeMethod(this, &DatasetGrid::showEditor, Qt::QueuedConnection);
}

void DatasetGrid::showEditor()
{
    const QModelIndex current = currentIndex();
    if (m_alwaysShowEditor && state() != EditingState && current.isValid() && hasFocusWithin()
        && (current.flags() & Qt::ItemIsEditable) && isFocusable(current.column()))
        edit(current);
}

bool DatasetGrid::hasFocusWithin() const
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

} // namespace ui
