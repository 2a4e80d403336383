#include "reference/issued_invoices_window.h"

#include "data/invoice_data_module.h"
#include "ui/column_index.h"
#include "ui/error_guard.h"
#include "ui/index_filter_grid.h"
#include "ui/index_list_model.h"
#include "ui/index_loader.h"
#include "ui_issued_invoices_window.h"

#include <QTimer>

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
    , m_index(std::make_unique<ui::ColumnIndex>(invoiceColumns(), QStringLiteral("ID")))
    , m_model(new ui::IndexListModel(*m_index, this))
    , m_loader(new ui::IndexLoader(invoiceDataModule->Database, invoiceDataModule->Transaction,
                                   QStringLiteral("SATIS_FATURASI_UST"), *m_index, *m_model, this))
{
    issuedInvoicesWindow = this;
    ui->setupUi(this);
    fixSize();
    ui::IndexFilterGrid* grid = ui->invoicesGrid;
    grid->setListModel(m_model);
    grid->setFooterSums({QStringLiteral("ARA_TOPLAM"), QStringLiteral("KDV_TOPLAM"), QStringLiteral("GENEL_TOPLAM")});
    setCommands({{ui->closeButton, QStringLiteral("&Kapat"), {}, [this] { closeList(); }}});
    connect(grid, &ui::IndexFilterGrid::cellDoubleClicked, this, &IssuedInvoicesWindow::takeDoubleClickedInvoice);
    connect(grid, &ui::IndexFilterGrid::currentKeyChanged, this, &IssuedInvoicesWindow::showInvoice);
    ui::guarded(this, [&] {
        fb::Dataset& headers = invoiceDataModule->Tbl_Fatura_Ust;
        // The list reads what is stored: a header changed in the main window is stored
        // first, as moving to another invoice would store it.
        headers.applyPending();
        if (headers.isActive() && !headers.isEmpty())
            grid->setCurrentKey(headers.fieldByName(QStringLiteral("ID")).asInteger());
        m_loader->start();
    });
    // An invoice far down a long list is shown current at once, not when its page comes;
    // after the first rows have been drawn. The main window's headers know its place once
    // they hold every key; until then it takes a count in the database.
    if (const auto key = grid->currentKey(); key && m_model->rowOfKey(*key) < 0)
        QTimer::singleShot(0, this, [this, grid, key] {
            if (grid->currentKey() != key)
                return;
            const fb::Dataset& headers = invoiceDataModule->Tbl_Fatura_Ust;
            const auto known = headers.hasAllKeys() ? std::optional(headers.currentRow()) : std::nullopt;
            ui::guarded(this, [&] { m_loader->placeAhead(*key, known); });
        });
    grid->setFocus();
}

IssuedInvoicesWindow::~IssuedInvoicesWindow()
{
    // The grid is destroyed after the index its rows read.
    delete m_loader;
    delete m_model;
    if (issuedInvoicesWindow == this)
        issuedInvoicesWindow = nullptr;
}

void IssuedInvoicesWindow::showInvoice(qint64 key)
{
    invoiceDataModule->Tbl_Fatura_Ust.locate(QStringLiteral("ID"), fb::Value::integer(key));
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
