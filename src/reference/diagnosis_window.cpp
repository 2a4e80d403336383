#include "reference/diagnosis_window.h"

#include "data/invoice_data_module.h"
#include "ui/error_guard.h"
#include "ui/filter_grid.h"
#include "ui_diagnosis_window.h"

TFrm_Tani_Karti* Frm_Tani_Karti = nullptr;

namespace {

QList<ui::GridColumn> diagnosisColumns()
{
    return {
        ui::GridColumn(QStringLiteral("ID"), QString()).readOnly().hidden(),
        ui::GridColumn(QStringLiteral("TANI"), QStringLiteral("Tanı Adı")),
    };
}

} // namespace

TFrm_Tani_Karti::TFrm_Tani_Karti(QWidget* parent)
    : RecordListWindow(parent, Frm_DataModule->Tbl_Tani, diagnosisColumns(), QStringLiteral("TANI"))
    , ui(std::make_unique<Ui::TFrm_Tani_Karti>())
{
    Frm_Tani_Karti = this;
    ui->setupUi(this);
    fixSize();
    ui->cxGrid1->setNoDropDown({QStringLiteral("ID")});
    showList(ui->cxGrid1, {ui->cxButton3, ui->cxButton4, ui->cxButton1, ui->cxButton2});
    onClick(ui->cxButton5, [this] { cxButton5Click(); });
    ui::guarded(this, [this] { FormCreate(); });
    ui->cxGrid1->setFocus();
}

TFrm_Tani_Karti::~TFrm_Tani_Karti()
{
    if (Frm_Tani_Karti == this)
        Frm_Tani_Karti = nullptr;
}

void TFrm_Tani_Karti::FormCreate()
{
    Frm_DataModule->Tbl_Tani.open();
}

QString TFrm_Tani_Karti::withLineAdded(const QString& text, const QString& line)
{
    const QString lineBreak = QStringLiteral("\r\n");
    // A memo ends every line it adds with a line break, and puts one before the new
    // line when the last line was typed without one.
    if (text.isEmpty() || text.endsWith(u'\n'))
        return text + line + lineBreak;
    return text + lineBreak + line;
}

void TFrm_Tani_Karti::cxButton5Click()
{
    const QString diagnosis = Frm_DataModule->Tbl_Tani.fieldByName(QStringLiteral("TANI")).asString();
    // The main window's diagnosis memo shows and stores this field of the current
    // invoice; the main window puts the invoice in edit before it opens this window.
    fb::Dataset& header = Frm_DataModule->Tbl_Fatura_Ust;
    header.edit();
    fb::Field memo = header.fieldByName(QStringLiteral("TANI_ADI"));
    memo.setString(withLineAdded(memo.asString(), diagnosis));
}

void TFrm_Tani_Karti::FormClose()
{
    Frm_DataModule->Tbl_Tani.close();
    ui->cxGrid1->clearFilter();
}
