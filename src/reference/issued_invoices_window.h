#pragma once

#include "reference/reference_window.h"

#include <memory>

namespace Ui {
class IssuedInvoicesWindow;
}
namespace ui {
class ColumnIndex;
class IndexListModel;
class IndexLoader;
}

// Every stored invoice with its totals, read for this list alone: the columns it
// shows, in pages by key, never the whole header rows. The row focused here is made
// the main window's invoice.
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
    void showInvoice(qint64 key);

    std::unique_ptr<Ui::IssuedInvoicesWindow> ui;
    std::unique_ptr<ui::ColumnIndex> m_index;
    ui::IndexListModel* m_model;
    ui::IndexLoader* m_loader;
};

extern IssuedInvoicesWindow* issuedInvoicesWindow;
