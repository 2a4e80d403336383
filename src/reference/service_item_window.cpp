#include "reference/service_item_window.h"

#include "data/invoice_data_module.h"
#include "ui/filter_grid.h"
#include "ui_service_item_window.h"

TFrm_Stok_Karti* Frm_Stok_Karti = nullptr;

namespace {

const QString kPriceFormat = QStringLiteral(",0.0000 ;-,0.0000 ");

QList<ui::GridColumn> itemColumns()
{
    return {
        ui::GridColumn(QStringLiteral("ID"), QString()).readOnly().hidden(),
        ui::GridColumn(QStringLiteral("STOK_KODU"), QStringLiteral("But Kodu")),
        ui::GridColumn(QStringLiteral("STOK_ADI"), QStringLiteral("But Adı")),
        ui::GridColumn(QStringLiteral("STOK_KODU"), QStringLiteral("Ürün Kodu")).hidden(),
        ui::GridColumn(QStringLiteral("BIRIM"), QStringLiteral("Birim")).hidden(),
        ui::GridColumn(QStringLiteral("BIRIM_FIYAT"), QStringLiteral("Birim Fiyatı"), core::DisplayFormat(kPriceFormat)),
        ui::GridColumn(QStringLiteral("KDV"), QStringLiteral("Kdv Oranı %")),
    };
}

} // namespace

TFrm_Stok_Karti::TFrm_Stok_Karti(QWidget* parent)
    : RecordListWindow(parent, Frm_DataModule->Tbl_Stok_Kart, itemColumns(), QStringLiteral("STOK_KODU"))
    , ui(std::make_unique<Ui::TFrm_Stok_Karti>())
{
    Frm_Stok_Karti = this;
    ui->setupUi(this);
    fixSize();
    ui->cxGrid1->setNoDropDown(
        {QStringLiteral("ID"), QStringLiteral("BIRIM"), QStringLiteral("BIRIM_FIYAT"), QStringLiteral("KDV")});
    showList(ui->cxGrid1, {ui->cxButton3, ui->cxButton4, ui->cxButton1, ui->cxButton2});
    onClick(ui->cxButton5, [this] { cxButton5Click(); });
    ui->cxGrid1->setFocus();
}

TFrm_Stok_Karti::~TFrm_Stok_Karti()
{
    if (Frm_Stok_Karti == this)
        Frm_Stok_Karti = nullptr;
}

void TFrm_Stok_Karti::cxButton5Click()
{
    fb::Dataset& lines = Frm_DataModule->Tbl_Fatura_Alt;
    const qint64 item = Frm_DataModule->Tbl_Stok_Kart.fieldByName(QStringLiteral("ID")).asInteger();
    const qint64 invoice = Frm_DataModule->Tbl_Fatura_Ust.fieldByName(QStringLiteral("ID")).asInteger();
    lines.append();
    lines.fieldByName(QStringLiteral("FATURA_ID")).setInteger(invoice);
    lines.fieldByName(QStringLiteral("STOK_KART_ID")).setInteger(0);
    lines.post();
    // The database copies the item into the line when the line's item key changes, so
    // the line is stored empty first and then given its item.
    lines.edit();
    lines.fieldByName(QStringLiteral("STOK_KART_ID")).setInteger(item);
    lines.post();
}

void TFrm_Stok_Karti::FormClose()
{
    ui->cxGrid1->clearFilter();
}
