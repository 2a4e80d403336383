#include "reference/customer_window.h"

#include "data/invoice_data_module.h"
#include "ui/error_guard.h"
#include "ui/filter_grid.h"
#include "ui/key_preview.h"
#include "ui_customer_window.h"

#include <QKeyEvent>

TFrm_Cari_Kart* Frm_Cari_Kart = nullptr;

namespace {

QList<ui::GridColumn> customerColumns()
{
    return {
        ui::GridColumn(QStringLiteral("ID"), QString()).readOnly().hidden(),
        ui::GridColumn(QStringLiteral("UNVANI"), QStringLiteral("Müşteri Adı/Ünvanı")),
        ui::GridColumn(QStringLiteral("ADRES_1"), QStringLiteral("Adres")),
        ui::GridColumn(QStringLiteral("ADRES_2"), QStringLiteral("Adres Devamı")),
        ui::GridColumn(QStringLiteral("SICIL_NO"), QStringLiteral("Sicil No")),
        ui::GridColumn(QStringLiteral("DOSYA_NO"), QStringLiteral("Dosya No")),
    };
}

} // namespace

TFrm_Cari_Kart::TFrm_Cari_Kart(QWidget* parent)
    : RecordListWindow(parent, Frm_DataModule->Tbl_Cari_Kart, customerColumns(), QStringLiteral("UNVANI"))
    , ui(std::make_unique<Ui::TFrm_Cari_Kart>())
{
    Frm_Cari_Kart = this;
    ui->setupUi(this);
    showList(ui->cxGrid1, {ui->cxButton3, ui->cxButton4, ui->cxButton1, ui->cxButton2});
    onClick(ui->cxButton5, [this] { cxButton5Click(); });
    new ui::KeyPreview(*this, [this](const QKeyEvent& event) {
        FormKeyDown(event);
        return false;
    });
}

TFrm_Cari_Kart::~TFrm_Cari_Kart()
{
    if (Frm_Cari_Kart == this)
        Frm_Cari_Kart = nullptr;
}

void TFrm_Cari_Kart::showEvent(QShowEvent* event)
{
    ReferenceWindow::showEvent(event);
    if (!event->spontaneous())
        ui::guarded(this, [this] { FormShow(); });
}

void TFrm_Cari_Kart::FormShow()
{
    Frm_DataModule->Tbl_Cari_Kart.open();
    ui->cxGrid1->setFocus();
}

void TFrm_Cari_Kart::FormKeyDown(const QKeyEvent& event)
{
    const int key = event.key();
    if (key != Qt::Key_F2 && key != Qt::Key_F3 && key != Qt::Key_F7 && key != Qt::Key_F8)
        return;
    // The focus stays in the grid: what its cell editor holds goes with the command.
    ui->cxGrid1->commitEditor();
    switch (key) {
    case Qt::Key_F2: ui::guarded(this, [this] { cxButton1Click(); }); break;
    case Qt::Key_F3: ui::guarded(this, [this] { cxButton2Click(); }); break;
    case Qt::Key_F7: ui::guarded(this, [this] { cxButton3Click(); }); break;
    case Qt::Key_F8: ui::guarded(this, [this] { cxButton4Click(); }); break;
    default: break;
    }
}

void TFrm_Cari_Kart::cxButton5Click()
{
    fb::Dataset& header = Frm_DataModule->Tbl_Fatura_Ust;
    const qint64 customer = Frm_DataModule->Tbl_Cari_Kart.fieldByName(QStringLiteral("ID")).asInteger();
    header.edit();
    header.fieldByName(QStringLiteral("CARI_KART_ID")).setInteger(customer);
    // Storing re-reads the header: the database has filled in the customer's columns.
    header.post();
    close();
}

void TFrm_Cari_Kart::FormClose()
{
    fb::Dataset& customers = Frm_DataModule->Tbl_Cari_Kart;
    ui->cxGrid1->clearFilter();
    customers.checkBrowseMode();
    customers.close();
}
