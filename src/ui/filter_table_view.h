#pragma once

#include "ui/editing_table_view.h"
#include "ui/key_ordered_model.h"

namespace ui {

// The data rows of a filter grid, in the key order of their model; rows are compact,
// and it never inserts or deletes rows.
class FilterTableView : public EditingTableView {
    Q_OBJECT
public:
    explicit FilterTableView(QWidget* parent = nullptr);

    // The model stays its owner's.
    void setOrderedModel(KeyOrderedModel* model);
    [[nodiscard]] KeyOrderedModel* orderedModel() const { return m_model; }

    [[nodiscard]] int rowOfRecord(int datasetRow) const override;
    [[nodiscard]] int recordOfRow(int row) const override;

private:
    KeyOrderedModel* m_model = nullptr;
};

} // namespace ui
