#pragma once

#include "ui/key_ordered_model.h"

#include <QPersistentModelIndex>
#include <QTableView>

namespace ui {

// The data rows of a filter grid: the current row is the dataset's current record,
// Enter and Tab walk the cells (wrapping to the next row), the focused cell can keep
// an editor open, a row-less view says so, and it never inserts or deletes rows.
class FilterTableView : public QTableView {
    Q_OBJECT
public:
    explicit FilterTableView(QWidget* parent = nullptr);

    // The model stays its owner's.
    void setOrderedModel(KeyOrderedModel* model);
    [[nodiscard]] KeyOrderedModel* orderedModel() const { return m_model; }

    void setAlwaysShowEditor(bool on);
    [[nodiscard]] bool alwaysShowEditor() const { return m_alwaysShowEditor; }
    // Whole rows take the focus and nothing is edited.
    void setWholeRowFocus(bool on);
    [[nodiscard]] bool wholeRowFocus() const { return m_wholeRowFocus; }
    [[nodiscard]] bool isEditorOpen() const { return state() == EditingState; }
    // Writes what the open cell editor holds into the dataset, as leaving it would.
    void commitEditor();
    [[nodiscard]] bool isFocusable(int column) const;
    // Makes the current record's cell of `field` current and gives the view the focus.
    void focusField(const QString& field);
    [[nodiscard]] QRect emptyNoteRect() const;

    using QTableView::edit;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void viewMoved();
    void showCurrentRecord();
    [[nodiscard]] QList<int> focusableColumns() const;
    [[nodiscard]] int firstFocusableColumn() const;
    // The focusable cell `step` cells on in reading order, or `from` when there is none.
    [[nodiscard]] QModelIndex nextCell(const QModelIndex& from, int step) const;
    void moveTo(const QModelIndex& cell);
    void scheduleEditor();
    void showEditor();
    [[nodiscard]] bool hasFocusWithin() const;

    KeyOrderedModel* m_model = nullptr;
    QPersistentModelIndex m_editedCell;
    bool m_alwaysShowEditor = false;
    bool m_wholeRowFocus = false;
    bool m_rejected = false;
    bool m_movingCurrent = false;
};

} // namespace ui
