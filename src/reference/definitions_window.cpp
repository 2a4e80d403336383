#include "reference/definitions_window.h"

#include "data/invoice_data_module.h"
#include "reference/list_commands.h"
#include "ui/bound_line_edit.h"
#include "ui/error_guard.h"
#include "ui/property_grid.h"
#include "ui_definitions_window.h"

#include <QShowEvent>

TFrm_Tanimlar* Frm_Tanimlar = nullptr;

namespace {

const std::pair<const char*, const char*> kRows[] = {
    {"Seri", "SERI"},
    {"Fatura No", "FATURA_NO"},
    {"Dip Not", "DIP_NOT_1"},
    {"Dip Not", "DIP_NOT_2"},
    {"Genel Notlar", "GENEL_NOT"},
};

} // namespace

TFrm_Tanimlar::TFrm_Tanimlar(QWidget* parent)
    : ReferenceWindow(parent)
    , ui(std::make_unique<Ui::TFrm_Tanimlar>())
{
    Frm_Tanimlar = this;
    ui->setupUi(this);
    fixSize();
    ui::PropertyGrid* grid = ui->cxDBVerticalGrid1;
    grid->setDataSource(&Frm_DataModule->Ds_Tanimlar);
    grid->addCategory(QStringLiteral("TANIMLAR"));
    int number = 0;
    for (const auto& [caption, field] : kRows)
        grid->addRow(QString::fromUtf8(caption), QString::fromLatin1(field))
            ->setObjectName(QStringLiteral("cxDBVerticalGrid1DBEditorRow%1").arg(++number));
    setTabOrder(grid->editor(grid->editorCount() - 1), ui->cxButton1);
    setTabOrder(ui->cxButton1, ui->cxButton2);
    onClick(ui->cxButton1, [this] { cxButton1Click(); });
    onClick(ui->cxButton2, [this] { cxButton2Click(); });
}

TFrm_Tanimlar::~TFrm_Tanimlar()
{
    if (Frm_Tanimlar == this)
        Frm_Tanimlar = nullptr;
}

void TFrm_Tanimlar::showEvent(QShowEvent* event)
{
    ReferenceWindow::showEvent(event);
    if (!event->spontaneous())
        ui::guarded(this, [this] { FormShow(); });
}

void TFrm_Tanimlar::FormShow()
{
    // Read afresh: the counter moves with every invoice any user starts.
    fb::Dataset& definitions = Frm_DataModule->Tbl_Tanimlar;
    if (definitions.isActive())
        definitions.fullRefresh();
    else
        definitions.open();
    ui->cxDBVerticalGrid1->editor(0)->setFocus();
}

void TFrm_Tanimlar::cxButton1Click()
{
    if (!ui->cxDBVerticalGrid1->storeTyped())
        return;
    reference::storeAndCommit(Frm_DataModule->Tbl_Tanimlar);
    close();
}

void TFrm_Tanimlar::cxButton2Click()
{
    reference::cancelAndRollBack(Frm_DataModule->Tbl_Tanimlar);
    close();
}
