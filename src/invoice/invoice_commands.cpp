// The invoice commands of the main window: what each does to the invoice data.
#include "invoice/main_window.h"
#include "ui_main_window.h"

#include "data/invoice_data_module.h"
#include "einvoice/electronic_invoice_command.h"
#include "invoice/about_dialog.h"
#include "printing/invoice_preview.h"
#include "printing/report_data_module.h"
#include "reference/reference_windows.h"
#include "ui/message_service.h"

#include <QApplication>

namespace {

// Asked both before a new invoice and on exit, when m_modified is set.
const QString kSaveQuestion = QStringLiteral("Yaptığınız değişiklikleri kaydetmek istiyor musunuz?");

ui::MessageService& messages()
{
    return ui::MessageService::instance();
}

} // namespace

void MainWindow::newInvoice()
{
    InvoiceDataModule& dm = *invoiceDataModule;
    ui->invoiceNumberEdit->setFocus();
    // Unsaved changes are stored only if the user says yes. Answering no goes on to the new
    // invoice without saving.
    if (m_modified && messages().question(kSaveQuestion, QStringLiteral("Onay"), ui::MessageIcon::Information, this))
        saveInvoice();
    // The new header is stored at once and then put back into edit, so the fields typed next
    // change the stored record.
    dm.Tbl_Fatura_Ust.insert();
    dm.Tbl_Fatura_Ust.post();
    dm.Tbl_Fatura_Ust.edit();
    // The database drew the number as it stored the header; show the counter it left.
    dm.Tbl_Tanimlar.fullRefresh();
    ui->customerNameEdit->setFocus();
}

void MainWindow::saveInvoice()
{
    InvoiceDataModule& dm = *invoiceDataModule;
    ui->linesGrid->setAlwaysShowEditor(false);
    // Pending changes go out in the order definitions, header, lines. Then the retaining commit
    // runs, and refreshAfterTransactionEnd re-reads the data and clears m_modified.
    dm.Tbl_Tanimlar.applyPending();
    dm.Tbl_Fatura_Ust.applyPending();
    dm.Tbl_Fatura_Alt.applyPending();
    dm.Transaction.commitRetaining();
    refreshAfterTransactionEnd();
    messages().information(QStringLiteral("Fatura Bilgileri Kaydedildi."), QStringLiteral("Bilgi"), this);
}

void MainWindow::cancelEdits()
{
    InvoiceDataModule& dm = *invoiceDataModule;
    ui->linesGrid->setAlwaysShowEditor(false);
    // Open edits are dropped, lines before the header, and the transaction's unsaved work is
    // rolled back.
    dm.Tbl_Tanimlar.cancel();
    dm.Tbl_Fatura_Alt.cancel();
    dm.Tbl_Fatura_Ust.cancel();
    dm.Transaction.rollbackRetaining();
    refreshAfterTransactionEnd();
    messages().information(QStringLiteral("Yapılan Düzenlemeler İptal Edildi."), QStringLiteral("Bilgi"), this);
}

// After a commit or rollback: what the transaction can have changed is read again (the
// lines, the current header and the headers added or deleted, the definitions record), the
// breakdown re-queried.
void MainWindow::refreshAfterTransactionEnd()
{
    InvoiceDataModule& dm = *invoiceDataModule;
    dm.Tbl_Fatura_Alt.fullRefresh();
    dm.Tbl_Fatura_Ust.refreshAfterTransaction();
    dm.Tbl_Tanimlar.fullRefresh();
    reopenVatBreakdown();
    m_modified = false;
}

// Closing and reopening runs the VAT breakdown query again.
void MainWindow::reopenVatBreakdown()
{
    invoiceDataModule->Tbl_Kdv_Toplam.close();
    invoiceDataModule->Tbl_Kdv_Toplam.open();
}

void MainWindow::deleteInvoice()
{
    InvoiceDataModule& dm = *invoiceDataModule;
    if (dm.Tbl_Fatura_Ust.isEmpty()) {
        messages().warning(QStringLiteral("Silinecek kayıt bulunamadı !"), QStringLiteral("Uyarı"), this);
        return;
    }
    if (!messages().question(QStringLiteral("Faturayı silmek istiyor musunuz?"), QStringLiteral("Dikkat"),
                             ui::MessageIcon::Warning, this))
        return;
    // Lines are removed one at a time from the first until the lines dataset is empty, and only
    // then the header. With no lines the loop does nothing.
    while (!dm.Tbl_Fatura_Alt.isEmpty()) {
        dm.Tbl_Fatura_Alt.first();
        dm.Tbl_Fatura_Alt.remove();
    }
    dm.Tbl_Fatura_Ust.remove();
}

void MainWindow::addLine()
{
    InvoiceDataModule& dm = *invoiceDataModule;
    // The header id is 0 when no header record exists.
    const qint64 header =
        dm.Tbl_Fatura_Ust.isEmpty() ? 0 : dm.Tbl_Fatura_Ust.fieldByName(QStringLiteral("ID")).asInteger();
    // Moves to the last line first, so the new line is inserted at the end. It is posted at once,
    // and the grid focus then goes to its STOK_KODU column.
    dm.Tbl_Fatura_Alt.last();
    dm.Tbl_Fatura_Alt.insert();
    dm.Tbl_Fatura_Alt.fieldByName(QStringLiteral("FATURA_ID")).setInteger(header);
    dm.Tbl_Fatura_Alt.fieldByName(QStringLiteral("STOK_KART_ID")).setInteger(0);
    dm.Tbl_Fatura_Alt.post();
    ui->linesGrid->focusField(QStringLiteral("STOK_KODU"));
}

void MainWindow::deleteLine()
{
    InvoiceDataModule& dm = *invoiceDataModule;
    if (dm.Tbl_Fatura_Alt.isEmpty()) {
        messages().warning(QStringLiteral("Silinecek kayıt bulunamadı !"), QStringLiteral("Uyarı"), this);
        return;
    }
    if (!messages().question(QStringLiteral("Fatura satırını silmek istiyor musunuz?"), QStringLiteral("Dikkat"),
                             ui::MessageIcon::Warning, this))
        return;
    // Both the lines and the header are read again after the removal.
    dm.Tbl_Fatura_Alt.remove();
    dm.Tbl_Fatura_Alt.refresh();
    dm.Tbl_Fatura_Ust.refresh();
    ui->linesGrid->setFocus();
}

// Runs on each value change in the lines grid. It marks the invoice as modified and reloads the
// lines and the VAT breakdown.
void MainWindow::lineValueChanged()
{
    m_modified = true;
    invoiceDataModule->Tbl_Fatura_Alt.refresh();
    reopenVatBreakdown();
}

void MainWindow::pickDiagnosis()
{
    fb::Dataset& header = invoiceDataModule->Tbl_Fatura_Ust;
    // The header is put into edit before the diagnosis window opens and again after it returns,
    // then posted.
    header.edit();
    openDiagnosisWindow(this);
    header.edit();
    header.post();
}

void MainWindow::returnToSeries()
{
    ui->seriesEdit->setFocus();
}

void MainWindow::showAbout()
{
    // Modal and on the stack: the dialog is destroyed when exec returns, and its destructor clears
    // aboutDialog.
    AboutDialog about(this);
    about.exec();
}

// After confirming, and optionally saving, all unsaved edits are cancelled and rolled back. The
// datasets are closed and the database disconnected before the window closes, so closeEvent finds
// no connection and stores nothing.
void MainWindow::exitProgram()
{
    InvoiceDataModule& dm = *invoiceDataModule;
    if (!messages().question(QStringLiteral("Programdan çıkmak istiyor musunuz?"), QStringLiteral("Uyarı"),
                             ui::MessageIcon::Information, this))
        return;
    if (m_modified && messages().question(kSaveQuestion, QStringLiteral("Onay"), ui::MessageIcon::Information, this))
        saveInvoice();
    dm.Tbl_Tanimlar.cancel();
    dm.Tbl_Fatura_Alt.cancel();
    dm.Tbl_Fatura_Ust.cancel();
    dm.Transaction.rollbackRetaining();
    dm.Tbl_Tanimlar.close();
    dm.Tbl_Fatura_Alt.close();
    dm.Tbl_Fatura_Ust.close();
    dm.Tbl_Kdv_Toplam.close();
    dm.Database.disconnect();
    close();
}

void MainWindow::printInvoice()
{
    // The preview is given a callback that exports the current invoice electronically, with the
    // preview window as its parent.
    previewInvoice(*reportDataModule, this,
                   [](QWidget* preview) { einvoice::exportCurrentInvoice(*invoiceDataModule, preview); });
}

void MainWindow::exportElectronicInvoice()
{
    einvoice::exportCurrentInvoice(*invoiceDataModule, this);
}

void MainWindow::pickCustomer()
{
    // Picking a customer and opening the customer list open the same window.
    openCustomerWindow(this);
}

void MainWindow::openCustomers()
{
    openCustomerWindow(this);
}

void MainWindow::pickServiceItem()
{
    openServiceItemWindow(this);
}

void MainWindow::openServiceItems()
{
    openServiceItemWindow(this);
}

void MainWindow::openDefinitions()
{
    openDefinitionsWindow(this);
}

void MainWindow::openIssuedInvoices()
{
    openIssuedInvoicesWindow(this);
}
