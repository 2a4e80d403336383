#pragma once

#include "ui/dataset_model.h"

#include <QPersistentModelIndex>
#include <QTableView>

namespace ui {

class DatasetViewLink;

// A grid over a dataset in the manner of the program's data grids: the current row is
// the dataset's current record, columns share the width, Enter and Tab walk the cells
// that take the focus (wrapping to the next row), a row-less grid says so, and a value
// changed through a cell editor is reported by editValueChanged.
class DatasetGrid : public QTableView {
    Q_OBJECT
public:
    explicit DatasetGrid(QWidget* parent = nullptr);

    // The model stays its owner's; the grid follows the model's dataset.
    void setDatasetModel(DatasetModel* model);
    [[nodiscard]] DatasetModel* datasetModel() const { return m_model; }

    // While on, the focused cell keeps an editor open.
    void setAlwaysShowEditor(bool on);
    [[nodiscard]] bool alwaysShowEditor() const { return m_alwaysShowEditor; }
    [[nodiscard]] bool isEditorOpen() const { return state() == EditingState; }
    // Shown editable columns take the focus; read-only ones only in a grid that has
    // nothing to edit.
    [[nodiscard]] bool isFocusable(int column) const;
    // Makes the current record's cell of `field` current and gives the grid the focus.
    void focusField(const QString& field);
    // Where the note of a grid without rows is drawn, in viewport coordinates.
    [[nodiscard]] QRect emptyNoteRect() const;

    [[nodiscard]] static QString emptyNote() { return QStringLiteral("<Gösterilecek Bilgi Yok>"); }

    using QTableView::edit;

signals:
    // A cell's value was changed through its editor and is now in the dataset.
    void editValueChanged(const QModelIndex& index);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] QList<int> focusableColumns() const;
    [[nodiscard]] int firstFocusableColumn() const;
    // The focusable cell `step` cells on in reading order, or `from` when there is none.
    [[nodiscard]] QModelIndex nextCell(const QModelIndex& from, int step) const;
    void moveTo(const QModelIndex& cell);
    void scheduleEditor();
    void showEditor();
    [[nodiscard]] bool hasFocusWithin() const;

    DatasetModel* m_model = nullptr;
    DatasetViewLink* m_link = nullptr;
    QPersistentModelIndex m_editedCell;
    bool m_alwaysShowEditor = false;
    bool m_rejected = false;
    bool m_movingCurrent = false;
};

} // namespace ui
