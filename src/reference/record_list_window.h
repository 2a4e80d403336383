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
// add, delete, OK and cancel buttons work alike in every such list; what its choose
// button does is the window's own.
class RecordListWindow : public ReferenceWindow {
    Q_OBJECT
public:
    void addRecord(); // Ekle
    void deleteRecord(); // Sil
    void saveAndClose(); // Tamam
    void cancelAndClose(); // İptal

protected:
    // A new record is typed in from its `newRecordField` cell.
    RecordListWindow(QWidget* parent, fb::Dataset& dataset, QList<ui::GridColumn> columns, QString newRecordField);

    struct Buttons {
        QAbstractButton* add;
        QAbstractButton* remove;
        QAbstractButton* ok;
        QAbstractButton* cancel;
    };
    // Once the form is set up: shows the records in `grid` and runs the commands from
    // `buttons`.
    void showList(ui::FilterGrid* grid, const Buttons& buttons);

private:
    fb::Dataset& m_dataset;
    ui::DatasetModel* m_model;
    QString m_newRecordField;
    ui::FilterGrid* m_grid = nullptr;
};
