#pragma once

#include "reference/record_list_window.h"

#include <memory>

namespace Ui {
class TFrm_Stok_Karti;
}

// The service item ("But") list: keeps the items and turns the focused one into a
// new line of the current invoice ("But Seç"), as often as the user likes.
class TFrm_Stok_Karti : public RecordListWindow {
    Q_OBJECT
public:
    explicit TFrm_Stok_Karti(QWidget* parent = nullptr);
    ~TFrm_Stok_Karti() override;

    void cxButton5Click(); // But Seç

protected:
    void FormClose() override;

private:
    std::unique_ptr<Ui::TFrm_Stok_Karti> ui;
};

extern TFrm_Stok_Karti* Frm_Stok_Karti;
