#pragma once

#include "reference/record_list_window.h"

#include <memory>

namespace Ui {
class ServiceItemWindow;
}

// The service item ("But") list: keeps the items and turns the focused one into a
// new line of the current invoice ("But Seç"), as often as the user likes.
class ServiceItemWindow : public RecordListWindow {
    Q_OBJECT
public:
    explicit ServiceItemWindow(QWidget* parent = nullptr);
    ~ServiceItemWindow() override;

    void pickServiceItem();
    // Opens the spreadsheet import and then shows the items it added.
    void importItems();

protected:
    void closeSteps() override;

private:
    std::unique_ptr<Ui::ServiceItemWindow> ui;
};

extern ServiceItemWindow* serviceItemWindow;
