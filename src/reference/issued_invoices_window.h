#pragma once

#include "reference/reference_window.h"

#include <memory>

namespace Ui {
class IssuedInvoicesWindow;
}
namespace ui {
class DatasetModel;
}

// Every stored invoice with its totals. The list is the main window's own header
// dataset, so the row focused here is the main window's invoice.
class IssuedInvoicesWindow : public ReferenceWindow {
    Q_OBJECT
public:
    explicit IssuedInvoicesWindow(QWidget* parent = nullptr);
    ~IssuedInvoicesWindow() override;

    void closeList();
    void takeDoubleClickedInvoice();

protected:
    void closeSteps() override;

private:
    std::unique_ptr<Ui::IssuedInvoicesWindow> ui;
    ui::DatasetModel* m_model;
};

extern IssuedInvoicesWindow* issuedInvoicesWindow;
