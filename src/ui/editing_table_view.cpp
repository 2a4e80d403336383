/*
 * Adapts QTableView into a grid over a dataset's rows. The DatasetViewLink made in showRows keeps
 * the current row on the dataset's current record. Enter, Tab and Backtab step through the
 * focusable cells using nextCell. An editor can be reopened on the current cell after each move.
 * Typed values go from a QLineEdit through commitData to the model's setData. A refused value sets
 * m_rejected, so the next closeEditor keeps the editor open, unless currentChanged has marked a
 * move in progress with m_movingCurrent.
 */
#include "ui/editing_table_view.h"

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

namespace {

// Cell editing starts on a double click, a click on the selected cell, the edit key or any typed
// key. Whole-row focus turns all of these off.
constexpr QAbstractItemView::EditTriggers kCellEditTriggers = QAbstractItemView::DoubleClicked
    | QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed;

} // namespace

EditingTableView::EditingTableView(QWidget* parent)
    : QTableView(parent)
{
    setItemDelegate(new DatasetGridDelegate(this));
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectItems);
    setEditTriggers(kCellEditTriggers);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    verticalHeader()->hide();
}

void EditingTableView::setAlwaysShowEditor(bool on)
{
    m_alwaysShowEditor = on;
    // Turning the option on opens an editor on the current cell. Turning it off schedules nothing
    // and leaves any open editor as it is.
    scheduleEditor();
}

void EditingTableView::setWholeRowFocus(bool on)
{
    m_wholeRowFocus = on;
    // Whole-row focus selects rows and takes the edit triggers away. edit() also refuses in this
    // mode, so direct calls cannot open an editor either.
    setSelectionBehavior(on ? SelectRows : SelectItems);
    setEditTriggers(on ? NoEditTriggers : kCellEditTriggers);
}

void EditingTableView::commitEditor()
{
    // Only an editor opened through edit() is found, because the widget is looked up at
    // m_editedCell.
    if (QWidget* editor = isEditorOpen() ? indexWidget(m_editedCell) : nullptr)
        commitData(editor);
}

bool EditingTableView::isFocusable(int column) const
{
    // With no dataset shown, a column that is out of range or hidden is never focusable. With
    // whole-row focus, every shown column is focusable.
    if (!m_dataset || column < 0 || column >= m_dataset->columnCount() || isColumnHidden(column))
        return false;
    return m_wholeRowFocus || takesFocus(column);
}

int EditingTableView::firstFocusableColumn() const
{
    const QList<int> columns = focusableColumns();
    return columns.isEmpty() ? -1 : columns.first();
}

void EditingTableView::focusField(const QString& field)
{
    const int column = m_dataset ? m_dataset->columnOfField(field) : -1;
    const int row = m_dataset ? rowOfRecord(m_dataset->dataset().currentRow()) : -1;
    // Nothing moves unless the field is a grid column and the current record has a row in the
    // view.
    if (column < 0 || row < 0)
        return;
    setFocus(Qt::OtherFocusReason);
    moveTo(model()->index(row, column));
    scheduleEditor();
}

QRect EditingTableView::emptyNoteRect() const
{
    // For a font 16 pixels high, the note is drawn in a band that starts at y=8 and is 24 pixels
    // high.
    const int margin = fontMetrics().height() / 2;
    return QRect(0, margin, viewport()->width(), fontMetrics().height() + margin);
}

int EditingTableView::rowOfRecord(int datasetRow) const
{
    // This is an identity mapping bounded by the model. For example, record 7 in a 5-row model
    // gives -1.
    return model() && datasetRow >= 0 && datasetRow < model()->rowCount() ? datasetRow : -1;
}

int EditingTableView::recordOfRow(int row) const
{
    return model() && row >= 0 && row < model()->rowCount() ? row : -1;
}

void EditingTableView::showRows(QAbstractItemModel* rows, DatasetModel* dataset)
{
    // The old link is deleted first, so it is not left connected to the previous dataset or the
    // previous selection model.
    delete m_link;
    m_link = nullptr;
    m_dataset = dataset;
    setModel(rows);
    if (!rows || !dataset)
        return;
    for (int column = 0; column < dataset->columnCount(); ++column)
        setColumnHidden(column, !dataset->gridColumn(column).visible);
    // The link is made after setModel because its constructor connects to the view's selection
    // model, and setModel replaces that model.
    m_link = new DatasetViewLink(*this, *dataset);
}

void EditingTableView::showCurrentRecord()
{
    if (m_link)
        m_link->showCurrentRecord();
}

bool EditingTableView::takesFocus(int column) const
{
    // This is only reached through isFocusable, which has already checked m_dataset and the column
    // range.
    return m_dataset->gridColumn(column).editable;
}

// ---- editing

bool EditingTableView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // With whole-row focus, no trigger and no direct call opens an editor.
    if (m_wholeRowFocus)
        return false;
    const bool editing = QTableView::edit(index, trigger, event);
    if (editing)
        m_editedCell = index;
    return editing;
}

void EditingTableView::commitData(QWidget* editor)
{
    auto* cell = qobject_cast<QLineEdit*>(editor);
    // Only a modified QLineEdit is written, so leaving an untouched cell writes nothing.
    if (!cell || !cell->isModified() || !m_editedCell.isValid())
        return;
    const QModelIndex index = m_editedCell;
    // A refused value is flagged for closeEditor, and the editor keeps its modified text.
    if (!model()->setData(index, cell->text())) {
        m_rejected = true;
        return;
    }
    // The modified flag is cleared so that a later commit of the same editor, for example on close
    // after commitEditor, does not write the value a second time.
    cell->setModified(false);
    // If a handler of editValueChanged throws, guarded shows the error while the value stays
    // stored.
    guarded(this, [&] { emit editValueChanged(index); });
}

void EditingTableView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // A value the dataset refused stays in its editor for the user to correct, unless
    // the view is already on its way to another cell.
    if (std::exchange(m_rejected, false) && !m_movingCurrent)
        return;
    // Qt is told NoHint and the view makes the move itself. This way Tab inside an editor uses
    // nextCell's focusable columns and row wrap, like Tab outside one.
    const bool moveOn = hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
    QTableView::closeEditor(editor, moveOn ? QAbstractItemDelegate::NoHint : hint);
    if (moveOn)
        moveTo(nextCell(currentIndex(), hint == QAbstractItemDelegate::EditNextItem ? 1 : -1));
    // The editor is reopened on the cell just reached, or on the same cell after Escape.
    scheduleEditor();
}

void EditingTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    {
        // This marks the time in which Qt may close the editor because the current cell is
        // changing, so a refused value does not block the move.
        const QScopedValueRollback moving(m_movingCurrent, true);
        QTableView::currentChanged(current, previous);
    }
    scheduleEditor();
}

void EditingTableView::scheduleEditor()
{
    if (m_alwaysShowEditor && !m_wholeRowFocus)
        QMetaObject::invokeMethod(this, &EditingTableView::showEditor, Qt::QueuedConnection);
}

void EditingTableView::showEditor()
{
    const QModelIndex current = currentIndex();
    // An editor opens only on an editable, focusable cell, while the view or its viewport holds
    // the focus and no editor is open already.
    if (m_alwaysShowEditor && state() != EditingState && current.isValid() && hasFocusWithin()
        && (current.flags() & Qt::ItemIsEditable) && isFocusable(current.column()))
        edit(current);
}

bool EditingTableView::hasFocusWithin() const
{
    // The header is ours too, but a filter row in it is not the rows.
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == this || viewport()->isAncestorOf(focus));
}

// ---- moving

QModelIndex EditingTableView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    switch (action) {
    // Tab and Backtab walk the focusable cells. Every other cursor move keeps QTableView's
    // behaviour.
    case MoveNext: return nextCell(currentIndex(), 1);
    case MovePrevious: return nextCell(currentIndex(), -1);
    default: return QTableView::moveCursor(action, modifiers);
    }
}

void EditingTableView::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    scheduleEditor();
}

void EditingTableView::keyPressEvent(QKeyEvent* event)
{
    // In cell mode Enter moves forward like Tab. In whole-row mode the key is left to QTableView.
    if (!m_wholeRowFocus && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        moveTo(nextCell(currentIndex(), 1));
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void EditingTableView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    // The note is drawn only when a model is set and it has no rows.
    if (!model() || model()->rowCount() > 0)
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    painter.drawText(emptyNoteRect(), Qt::AlignHCenter | Qt::AlignVCenter, emptyNote());
}

QList<int> EditingTableView::focusableColumns() const
{
    QList<int> columns;
    // The loop walks visual positions, so the list follows the order shown after columns are
    // dragged, while holding logical indexes.
    for (int visual = 0; visual < horizontalHeader()->count(); ++visual) {
        const int column = horizontalHeader()->logicalIndex(visual);
        if (isFocusable(column))
            columns.append(column);
    }
    return columns;
}

QModelIndex EditingTableView::nextCell(const QModelIndex& from, int step) const
{
    const QList<int> columns = focusableColumns();
    if (!from.isValid() || columns.isEmpty())
        return from;
    if (m_wholeRowFocus) {
        const int row = from.row() + step;
        // Whole-row focus moves one row at a time in the same column and stops at the first and
        // last row.
        return row < 0 || row >= model()->rowCount() ? from : model()->index(row, from.column());
    }
    qsizetype position = columns.indexOf(from.column());
    int row = from.row();
    // If the current column is not focusable, the walk starts at the first focusable column
    // (forward) or the last one (backward) of the same row.
    position = position < 0 ? (step > 0 ? 0 : columns.size() - 1) : position + step;
    // With focusable columns [1, 3, 4], moving forward from (2, 4) gives position 3, which wraps
    // to (3, 1). Moving backward from (2, 1) wraps to (1, 4).
    if (position >= columns.size()) {
        position = 0;
        ++row;
    } else if (position < 0) {
        position = columns.size() - 1;
        --row;
    }
    // Stepping past the last row or before the first row keeps the cell where it is.
    if (row < 0 || row >= model()->rowCount())
        return from;
    return model()->index(row, columns[position]);
}

void EditingTableView::moveTo(const QModelIndex& cell)
{
    // Staying on the same cell makes no call, so there is no currentChanged and no extra editor
    // scheduling.
    if (cell.isValid() && cell != currentIndex())
        setCurrentIndex(cell);
}

} // namespace ui
