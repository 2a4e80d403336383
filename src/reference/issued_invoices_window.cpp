#include "reference/issued_invoices_window.h"

#include "data/invoice_data_module.h"
#include "ui/filter_grid.h"
#include "ui_issued_invoices_window.h"

TFrm_Fatura_Liste* Frm_Fatura_Liste = nullptr;

namespace {

QList<ui::GridColumn> invoiceColumns()
{
    const auto column = [](const char* field, const char* caption) {
        return ui::GridColumn(QString::fromLatin1(field), QString::fromUtf8(caption)).readOnly();
    };
    return {
        column("ID", "").hidden(),
        column("SERI", "Seri"),
        column("EVRAK_NO", "Sıra No"),
        column("TARIH", "Düzenleme Tarihi"),
        column("UNVANI", "Cari Ünvanı"),
        column("FATURA_TURU", "Fatura Türü"),
        column("SICIL_NO", "Sicil No"),
        column("DOSYA_NO", "Dosya No"),
        column("ARA_TOPLAM", "TOPLAM"),
        column("KDV_TOPLAM", "K.D.V."),
        column("GENEL_TOPLAM", "GENEL TOPLAM"),
    };
}

} // namespace

TFrm_Fatura_Liste::TFrm_Fatura_Liste(QWidget* parent)
    : ReferenceWindow(parent)
    , ui(std::make_unique<Ui::TFrm_Fatura_Liste>())
    , m_model(new ui::DatasetModel(Frm_DataModule->Tbl_Fatura_Ust, invoiceColumns(), this))
{
    Frm_Fatura_Liste = this;
    ui->setupUi(this);
    fixSize();
    ui->cxGrid1->setWholeRowFocus(true);
    ui->cxGrid1->setDatasetModel(m_model);
    ui->cxGrid1->setFooterSums(
        {QStringLiteral("ARA_TOPLAM"), QStringLiteral("KDV_TOPLAM"), QStringLiteral("GENEL_TOPLAM")});
    onClick(ui->cxButton2, [this] { cxButton2Click(); });
    connect(ui->cxGrid1, &ui::FilterGrid::cellDoubleClicked, this, &TFrm_Fatura_Liste::cxGrid1DBTableView1CellDblClick);
    ui->cxGrid1->setFocus();
}

TFrm_Fatura_Liste::~TFrm_Fatura_Liste()
{
    if (Frm_Fatura_Liste == this)
        Frm_Fatura_Liste = nullptr;
}

void TFrm_Fatura_Liste::cxButton2Click()
{
    close();
}

void TFrm_Fatura_Liste::cxGrid1DBTableView1CellDblClick()
{
    close();
}

void TFrm_Fatura_Liste::FormClose()
{
    ui->cxGrid1->clearFilter();
}
