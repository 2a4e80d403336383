/*
 * The item list over Tbl_Stok_Kart takes add, delete, OK and cancel from RecordListWindow and adds
 * two commands of its own. Picking writes a new line for the main window's current invoice into
 * Tbl_Fatura_Alt, and importing runs ImportWindow modally over this window. The global
 * serviceItemWindow points at the open window while it lives.
 */
#include "reference/service_item_window.h"

#include "data/invoice_data_module.h"
#include "reference/import_window.h"
#include "ui/filter_grid.h"
#include "ui_service_item_window.h"

ServiceItemWindow* serviceItemWindow = nullptr;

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
        ui::GridColumn(QStringLiteral("BIRIM_FIYAT"), QStringLiteral("Birim Fiyatı"),
                       core::DisplayFormat(kPriceFormat)),
        ui::GridColumn(QStringLiteral("KDV"), QStringLiteral("Kdv Oranı %")),
    };
}

} // namespace

ServiceItemWindow::ServiceItemWindow(QWidget* parent)
    : RecordListWindow(parent, invoiceDataModule->Tbl_Stok_Kart, itemColumns(), QStringLiteral("STOK_KODU"))
    , ui(std::make_unique<Ui::ServiceItemWindow>())
{
    // The destructor clears the global only if it still points here, so a pointer set later by
    // another window is kept.
    serviceItemWindow = this;
    ui->setupUi(this);
    fixSize();
    ui->serviceItemsGrid->setNoDropDown(
        {QStringLiteral("ID"), QStringLiteral("BIRIM"), QStringLiteral("BIRIM_FIYAT"), QStringLiteral("KDV")});
    // showList needs the grid that setupUi creates, and it must run before any add command, which
    // uses that grid.
    showList(ui->serviceItemsGrid);
    // setCommands runs each handler inside the error guard. An & in a caption marks the Alt
    // letter, so the pick and import buttons have none.
    setCommands({
        {ui->addButton, QStringLiteral("But &Ekle"), {}, [this] { addRecord(); }},
        {ui->deleteButton, QStringLiteral("But &Sil"), {}, [this] { deleteRecord(); }},
        {ui->pickButton, QStringLiteral("But Seç"), {}, [this] { pickServiceItem(); }},
        {ui->importButton, QStringLiteral("Excel'den Aktar"), {}, [this] { importItems(); }},
        {ui->okButton, QStringLiteral("&Tamam"), {}, [this] { saveAndClose(); }},
        {ui->cancelButton, QStringLiteral("İ&ptal"), {}, [this] { cancelAndClose(); }},
    });
    ui->serviceItemsGrid->setFocus();
}

ServiceItemWindow::~ServiceItemWindow()
{
    if (serviceItemWindow == this)
        serviceItemWindow = nullptr;
}

void ServiceItemWindow::pickServiceItem()
{
    fb::Dataset& lines = invoiceDataModule->Tbl_Fatura_Alt;
    // The item is the row focused in this list, and the invoice is the current header row. Both
    // keys are read before the line is appended.
    const qint64 item = invoiceDataModule->Tbl_Stok_Kart.fieldByName(QStringLiteral("ID")).asInteger();
    const qint64 invoice = invoiceDataModule->Tbl_Fatura_Ust.fieldByName(QStringLiteral("ID")).asInteger();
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

void ServiceItemWindow::importItems()
{
    // showModally returns only after the import window has closed, so the focus step below sees
    // the imported items.
    showModally<ImportWindow>(this);
    // The imported items were added to the list itself; the last one stored is current.
    if (!invoiceDataModule->Tbl_Stok_Kart.isEmpty())
        ui->serviceItemsGrid->focusField(QStringLiteral("STOK_KODU"));
}

void ServiceItemWindow::closeSteps()
{
    // Runs on every close, whether by OK, by cancel or otherwise, so the list is never left
    // filtered.
    ui->serviceItemsGrid->clearFilter();
}
