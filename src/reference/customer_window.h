#pragma once

#include "reference/record_list_window.h"

#include <memory>

namespace Ui {
class CustomerWindow;
}

// The customer list: keeps the customers and hands the focused one to the current
// invoice ("SEÇ").
class CustomerWindow : public RecordListWindow {
    Q_OBJECT
public:
    explicit CustomerWindow(QWidget* parent = nullptr);
    ~CustomerWindow() override;

    void pickCustomer();

protected:
    void showEvent(QShowEvent* event) override;
    void closeSteps() override;

private:
    void openCustomers();
    void runFunctionKey(const QKeyEvent& event);

    std::unique_ptr<Ui::CustomerWindow> ui;
};

extern CustomerWindow* customerWindow;
