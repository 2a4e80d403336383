#pragma once

#include "ui/editing_table_view.h"
#include "ui/key_ordered_model.h"

namespace ui {

// A grid over a dataset in the manner of the program's data grids, its rows in the
// dataset's order until a click on a column header sorts the grid (not the dataset)
// by that column. Read-only cells are never entered: arrows and clicks keep to the
// focusable columns.
class DatasetGrid : public EditingTableView {
    Q_OBJECT
public:
    explicit DatasetGrid(QWidget* parent = nullptr);

    // The model stays its owner's; the grid follows the model's dataset.
    void setDatasetModel(DatasetModel* model);
    [[nodiscard]] DatasetModel* datasetModel() const { return shownDataset(); }

protected:
    [[nodiscard]] int rowOfRecord(int datasetRow) const override;
    [[nodiscard]] int recordOfRow(int row) const override;
    // Shown editable columns take the focus; read-only ones only in a grid that has
    // nothing to edit.
    [[nodiscard]] bool takesFocus(int column) const override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    KeyOrderedModel* m_rows = nullptr;
};

} // namespace ui
