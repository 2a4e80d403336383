#pragma once

#include "reference/reference_window.h"

#include <memory>

namespace Ui {
class DefinitionsWindow;
}

// The fixed definitions record: invoice series, next invoice number, foot notes and
// general notes, as the main window and the printed invoices use them.
class DefinitionsWindow : public ReferenceWindow {
    Q_OBJECT
public:
    explicit DefinitionsWindow(QWidget* parent = nullptr);
    ~DefinitionsWindow() override;

    void saveAndClose();
    void cancelAndClose();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void readDefinitions();

    std::unique_ptr<Ui::DefinitionsWindow> ui;
};

extern DefinitionsWindow* definitionsWindow;
