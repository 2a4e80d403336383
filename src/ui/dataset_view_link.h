#pragma once

#include <QObject>

namespace ui {

class DatasetModel;
class EditingTableView;

// Keeps a view's current row and its dataset's current record the same: a row the
// user picks becomes the current record (storing the one left, as any move does), and
// a record that becomes current is shown as the view's current row. The view says
// which of its rows is which record.
class DatasetViewLink : public QObject {
    Q_OBJECT
public:
    DatasetViewLink(EditingTableView& view, DatasetModel& model);

    // Makes the current record's row the view's current row: in the column the view is
    // in, or at its first focusable column when it has none or the record is new.
    void showCurrentRecord();

private:
    void viewMoved();

    EditingTableView& m_view;
    DatasetModel& m_model;
};

} // namespace ui
