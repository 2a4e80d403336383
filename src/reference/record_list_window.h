#pragma once

#include "reference/reference_window.h"
#include "ui/grid_column.h"

#include <QList>

namespace fb {
class Dataset;
}
namespace ui {
class DatasetModel;
class FilterGrid;
}

// A reference list of one table's records, typed into its grid with a cell editor
// always open and kept or dropped together with every other uncommitted change. Its
// add, delete, OK and cancel commands work alike in every such list; what its choose
// command does is the window's own.
class RecordListWindow : public ReferenceWindow {
    Q_OBJECT
public:
    void addRecord();
    void deleteRecord();
    void saveAndClose();
    void cancelAndClose();

protected:
    // A new record is typed in from its `newRecordField` cell.
    RecordListWindow(QWidget* parent, fb::Dataset& dataset, QList<ui::GridColumn> columns, QString newRecordField);

    // Once the form is set up: shows the records in `grid`.
    void showList(ui::FilterGrid* grid);

private:
    fb::Dataset& m_dataset;
    ui::DatasetModel* m_model;
    QString m_newRecordField;
    ui::FilterGrid* m_grid = nullptr;
};
