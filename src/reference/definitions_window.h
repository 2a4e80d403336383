#pragma once

#include "reference/reference_window.h"

#include <memory>

namespace Ui {
class TFrm_Tanimlar;
}

// The fixed definitions record: invoice series, next invoice number, foot notes and
// general notes, as the main window and the printed invoices use them.
class TFrm_Tanimlar : public ReferenceWindow {
    Q_OBJECT
public:
    explicit TFrm_Tanimlar(QWidget* parent = nullptr);
    ~TFrm_Tanimlar() override;

    void cxButton1Click(); // Tamam
    void cxButton2Click(); // İptal

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();

    std::unique_ptr<Ui::TFrm_Tanimlar> ui;
};

extern TFrm_Tanimlar* Frm_Tanimlar;
