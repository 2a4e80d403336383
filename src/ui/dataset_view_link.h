#pragma once

#include <QModelIndex>
#include <QObject>

#include <functional>

class QTableView;

namespace ui {

class DatasetModel;

// Keeps a table view's current row and its dataset's current record the same: a row
// the user picks becomes the current record (storing the one left, as any move does),
// and a record that becomes current is shown as the view's current row.
class DatasetViewLink : public QObject {
    Q_OBJECT
public:
    // `firstColumn` names the column a row is entered at when the view has none yet, and
    // for new records; by default the first visible column.
    DatasetViewLink(QTableView& view, DatasetModel& model, std::function<int()> firstColumn = {});

private:
    void viewMoved();
    void showCurrentRecord();
    [[nodiscard]] int firstVisibleColumn() const;

    QTableView& m_view;
    DatasetModel& m_model;
    std::function<int()> m_firstColumn;
};

} // namespace ui
