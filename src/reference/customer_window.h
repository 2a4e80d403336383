#pragma once

#include "reference/record_list_window.h"

#include <memory>

namespace Ui {
class TFrm_Cari_Kart;
}

// The customer list: keeps the customers and hands the focused one to the current
// invoice ("SEÇ").
class TFrm_Cari_Kart : public RecordListWindow {
    Q_OBJECT
public:
    explicit TFrm_Cari_Kart(QWidget* parent = nullptr);
    ~TFrm_Cari_Kart() override;

    void cxButton5Click(); // SEÇ

protected:
    void showEvent(QShowEvent* event) override;
    void FormClose() override;

private:
    void FormShow();
    void FormKeyDown(const QKeyEvent& event);

    std::unique_ptr<Ui::TFrm_Cari_Kart> ui;
};

extern TFrm_Cari_Kart* Frm_Cari_Kart;
