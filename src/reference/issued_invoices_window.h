#pragma once

#include "reference/reference_window.h"

#include <memory>

namespace Ui {
class TFrm_Fatura_Liste;
}
namespace ui {
class DatasetModel;
}

// Every stored invoice with its totals. The list is the main window's own header
// dataset, so the row focused here is the main window's invoice.
class TFrm_Fatura_Liste : public ReferenceWindow {
    Q_OBJECT
public:
    explicit TFrm_Fatura_Liste(QWidget* parent = nullptr);
    ~TFrm_Fatura_Liste() override;

    void cxButton2Click(); // Kapat
    void cxGrid1DBTableView1CellDblClick();

protected:
    void FormClose() override;

private:
    std::unique_ptr<Ui::TFrm_Fatura_Liste> ui;
    ui::DatasetModel* m_model;
};

extern TFrm_Fatura_Liste* Frm_Fatura_Liste;
