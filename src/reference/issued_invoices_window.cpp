#include "reference/issued_invoices_window.h"

#include "data/invoice_data_module.h"
#include "ui/filter_grid.h"
#include "ui_issued_invoices_window.h"

IssuedInvoicesWindow* issuedInvoicesWindow = nullptr;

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

IssuedInvoicesWindow::IssuedInvoicesWindow(QWidget* parent)
    : ReferenceWindow(parent)
    , ui(std::make_unique<Ui::IssuedInvoicesWindow>())
    , m_model(new ui::DatasetModel(invoiceDataModule->Tbl_Fatura_Ust, invoiceColumns(), this))
{
    issuedInvoicesWindow = this;
    ui->setupUi(this);
    fixSize();
    ui->invoicesGrid->setWholeRowFocus(true);
    ui->invoicesGrid->setDatasetModel(m_model);
    ui->invoicesGrid->setFooterSums(
        {QStringLiteral("ARA_TOPLAM"), QStringLiteral("KDV_TOPLAM"), QStringLiteral("GENEL_TOPLAM")});
    setCommands({{ui->closeButton, QStringLiteral("&Kapat"), {}, [this] { closeList(); }}});
    connect(ui->invoicesGrid, &ui::FilterGrid::cellDoubleClicked, this,
            &IssuedInvoicesWindow::takeDoubleClickedInvoice);
    ui->invoicesGrid->setFocus();
}

IssuedInvoicesWindow::~IssuedInvoicesWindow()
{
    if (issuedInvoicesWindow == this)
        issuedInvoicesWindow = nullptr;
}

void IssuedInvoicesWindow::closeList()
{
    close();
}

void IssuedInvoicesWindow::takeDoubleClickedInvoice()
{
    close();
}

void IssuedInvoicesWindow::closeSteps()
{
    ui->invoicesGrid->clearFilter();
}
