#pragma once

#include "ui/dataset_model.h"

#include <QPersistentModelIndex>
#include <QTableView>

namespace ui {

class DatasetViewLink;

// A table view over a dataset's rows in the manner of the program's data grids: the
// current row is the dataset's current record, columns share the width, Enter and Tab
// walk the cells that take the focus (wrapping to the next row), the focused cell can
// keep an editor open, a row-less view says so, and a value changed through a cell
// editor is reported by editValueChanged. The rows may stand in another order than
// the dataset's records; rowOfRecord and recordOfRow say how.
class EditingTableView : public QTableView {
    Q_OBJECT
public:
    // While on, the focused cell keeps an editor open.
    void setAlwaysShowEditor(bool on);
    [[nodiscard]] bool alwaysShowEditor() const { return m_alwaysShowEditor; }
    // Whole rows take the focus and nothing is edited.
    void setWholeRowFocus(bool on);
    [[nodiscard]] bool wholeRowFocus() const { return m_wholeRowFocus; }
    [[nodiscard]] bool isEditorOpen() const { return state() == EditingState; }
    // Writes what the open cell editor holds into the dataset, as leaving it would.
    void commitEditor();
    [[nodiscard]] bool isFocusable(int column) const;
    // The first focusable column in the order shown, -1 when there is none.
    [[nodiscard]] int firstFocusableColumn() const;
    // Makes the current record's cell of `field` current and gives the view the focus.
    void focusField(const QString& field);
    // Where the note of a view without rows is drawn, in viewport coordinates.
    [[nodiscard]] QRect emptyNoteRect() const;

    [[nodiscard]] static QString emptyNote() { return QStringLiteral("<Gösterilecek Bilgi Yok>"); }

    // The view's row of a dataset row and back, -1 when there is none; by default the
    // rows stand in the dataset's order.
    [[nodiscard]] virtual int rowOfRecord(int datasetRow) const;
    [[nodiscard]] virtual int recordOfRow(int row) const;

    using QTableView::edit;

signals:
    // A cell's value was changed through its editor and is now in the dataset.
    void editValueChanged(const QModelIndex& index);

protected:
    explicit EditingTableView(QWidget* parent);

    // Shows `rows`, which hold `dataset`'s rows column for column, and follows the
    // dataset's current record. Both stay their owner's.
    void showRows(QAbstractItemModel* rows, DatasetModel* dataset);
    [[nodiscard]] DatasetModel* shownDataset() const { return m_dataset; }
    void showCurrentRecord();
    // Whether a shown column takes the focus when whole rows do not; by default the
    // editable ones do.
    [[nodiscard]] virtual bool takesFocus(int column) const;
    // The focusable cell `step` cells on in reading order, or `from` when there is none.
    [[nodiscard]] QModelIndex nextCell(const QModelIndex& from, int step) const;
    void moveTo(const QModelIndex& cell);

    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] QList<int> focusableColumns() const;
    void scheduleEditor();
    void showEditor();
    [[nodiscard]] bool hasFocusWithin() const;

    DatasetModel* m_dataset = nullptr;
    DatasetViewLink* m_link = nullptr;
    QPersistentModelIndex m_editedCell;
    bool m_alwaysShowEditor = false;
    bool m_wholeRowFocus = false;
    bool m_rejected = false;
    bool m_movingCurrent = false;
};

} // namespace ui
