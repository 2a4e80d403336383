/*
 * Shows the customer table in a filterable grid through the record-list base and opens that table
 * each time the program shows the window. F7, F8, F2 and F3 pressed anywhere in the window run the
 * matching button's command, after the grid's cell editor has been committed. Picking writes the
 * focused customer's ID into the current invoice header and stores the header. Closing clears the
 * grid filter, calls checkBrowseMode and then closes the customer table. A global pointer tracks
 * the live window.
 */
#include "reference/customer_window.h"

#include "data/invoice_data_module.h"
#include "ui/error_guard.h"
#include "ui/filter_grid.h"
#include "ui/key_preview.h"
#include "ui_customer_window.h"

#include <QKeyEvent>

// Set by the constructor. The destructor clears it only while it still points at that window, so
// an older window's destruction leaves a newer window's pointer in place.
CustomerWindow* customerWindow = nullptr;

namespace {

// The ID column is read-only and hidden: the grid still carries the key that pickCustomer reads,
// but the user cannot see or change it.
QList<ui::GridColumn> customerColumns()
{
    return {
        ui::GridColumn(QStringLiteral("ID"), QString()).readOnly().hidden(),
        ui::GridColumn(QStringLiteral("UNVANI"), QStringLiteral("Müşteri Adı/Ünvanı")),
        ui::GridColumn(QStringLiteral("ADRES_1"), QStringLiteral("Adres")),
        ui::GridColumn(QStringLiteral("ADRES_2"), QStringLiteral("Adres Devamı")),
        ui::GridColumn(QStringLiteral("SICIL_NO"), QStringLiteral("Sicil No")),
        ui::GridColumn(QStringLiteral("DOSYA_NO"), QStringLiteral("Dosya No")),
        // What an electronic invoice names the buyer by: a 10-digit tax number for a firm,
        // the 11-digit identity number for a person.
        ui::GridColumn(QStringLiteral("VERGI_DAIRESI"), QStringLiteral("Vergi Dairesi")),
        ui::GridColumn(QStringLiteral("VERGI_NO"), QStringLiteral("Vergi No / TC Kimlik No")),
        ui::GridColumn(QStringLiteral("IL"), QStringLiteral("İl")),
        ui::GridColumn(QStringLiteral("ILCE"), QStringLiteral("İlçe")),
        ui::GridColumn(QStringLiteral("EPOSTA"), QStringLiteral("E-posta")),
    };
}

} // namespace

CustomerWindow::CustomerWindow(QWidget* parent)
    : RecordListWindow(parent, invoiceDataModule->Tbl_Cari_Kart, customerColumns(), QStringLiteral("UNVANI"))
    , ui(std::make_unique<Ui::CustomerWindow>())
{
    customerWindow = this;
    ui->setupUi(this);
    showList(ui->customersGrid);
    // Each entry gives a button, its caption, an optional function key and a handler. SEÇ has no
    // key.
    setCommands({
        {ui->addButton, QStringLiteral("Müşteri &Ekle"), QKeySequence(Qt::Key_F7), [this] { addRecord(); }},
        {ui->deleteButton, QStringLiteral("Müşteri &Sil"), QKeySequence(Qt::Key_F8), [this] { deleteRecord(); }},
        {ui->pickButton, QStringLiteral("SEÇ"), {}, [this] { pickCustomer(); }},
        {ui->okButton, QStringLiteral("&Tamam"), QKeySequence(Qt::Key_F2), [this] { saveAndClose(); }},
        {ui->cancelButton, QStringLiteral("İ&ptal"), QKeySequence(Qt::Key_F3), [this] { cancelAndClose(); }},
    });
    // Every key the preview hands over goes to runFunctionKey. The lambda returns false for each
    // key, whether or not it matched a command.
    new ui::KeyPreview(*this, [this](const QKeyEvent& event) {
        runFunctionKey(event);
        return false;
    });
}

CustomerWindow::~CustomerWindow()
{
    if (customerWindow == this)
        customerWindow = nullptr;
}

void CustomerWindow::showEvent(QShowEvent* event)
{
    ReferenceWindow::showEvent(event);
    // Qt marks shows caused by the window system (for example, restoring a minimised window) as
    // spontaneous. Only a show by the program reopens the table.
    if (!event->spontaneous())
        ui::guarded(this, [this] { openCustomers(); });
}

void CustomerWindow::openCustomers()
{
    invoiceDataModule->Tbl_Cari_Kart.open();
    ui->customersGrid->setFocus();
}

void CustomerWindow::runFunctionKey(const QKeyEvent& event)
{
    // Keys with no command, such as letters typed into a cell, return here untouched.
    const WindowCommand* command = commandForKey(event);
    if (!command)
        return;
    // The focus stays in the grid: what its cell editor holds goes with the command.
    ui->customersGrid->commitEditor();
    ui::guarded(this, command->handler);
}

void CustomerWindow::pickCustomer()
{
    fb::Dataset& header = invoiceDataModule->Tbl_Fatura_Ust;
    const qint64 customer = invoiceDataModule->Tbl_Cari_Kart.fieldByName(QStringLiteral("ID")).asInteger();
    header.edit();
    header.fieldByName(QStringLiteral("CARI_KART_ID")).setInteger(customer);
    // Storing re-reads the header: the database has filled in the customer's columns.
    header.post();
    // If post throws, this line is not reached and the window stays open.
    close();
}

void CustomerWindow::closeSteps()
{
    fb::Dataset& customers = invoiceDataModule->Tbl_Cari_Kart;
    // The filter is cleared and the table is taken through checkBrowseMode before it is closed.
    ui->customersGrid->clearFilter();
    customers.checkBrowseMode();
    customers.close();
}
