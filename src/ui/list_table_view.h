#pragma once

#include <QTableView>

namespace ui {

// The rows of a read-only list: whole rows take the focus, nothing is edited, columns
// share the width, and a list without rows says so. Taking the focus makes no row
// current of itself: the owner says which row is, and it may not be read yet.
class ListTableView : public QTableView {
    Q_OBJECT
public:
    explicit ListTableView(QWidget* parent = nullptr);

    // Makes `row` current and selected, in the column the view is in.
    void placeOnRow(int row);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ui
