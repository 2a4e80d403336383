#pragma once

#include <QComboBox>

#include <functional>

namespace ui {

// A filter cell with a value list: what is typed filters, a value chosen from the list
// filters on that whole value. The list is made afresh each time it drops down.
class FilterDropDown : public QComboBox {
    Q_OBJECT
public:
    explicit FilterDropDown(std::function<QStringList()> values, QWidget* parent = nullptr);

    void showPopup() override;

private:
    std::function<QStringList()> m_values;
};

} // namespace ui
