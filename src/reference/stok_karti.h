#pragma once

#include "reference/reference_window.h"

#include <memory>

namespace Ui {
class TFrm_Stok_Karti;
}
namespace ui {
class DatasetModel;
}

// The service item ("But") list: keeps the items and turns the focused one into a
// new line of the current invoice ("But Seç"), as often as the user likes.
class TFrm_Stok_Karti : public ReferenceWindow {
    Q_OBJECT
public:
    explicit TFrm_Stok_Karti(QWidget* parent = nullptr);
    ~TFrm_Stok_Karti() override;

    void cxButton3Click(); // But Ekle
    void cxButton4Click(); // But Sil
    void cxButton1Click(); // Tamam
    void cxButton2Click(); // İptal
    void cxButton5Click(); // But Seç

protected:
    void FormClose() override;

private:
    std::unique_ptr<Ui::TFrm_Stok_Karti> ui;
    ui::DatasetModel* m_model;
};

extern TFrm_Stok_Karti* Frm_Stok_Karti;
