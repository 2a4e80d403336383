#include "reference/diagnosis_window.h"

#include "data/invoice_data_module.h"
#include "ui/error_guard.h"
#include "ui/filter_grid.h"
#include "ui_diagnosis_window.h"

DiagnosisWindow* diagnosisWindow = nullptr;

namespace {

QList<ui::GridColumn> diagnosisColumns()
{
    return {
        ui::GridColumn(QStringLiteral("ID"), QString()).readOnly().hidden(),
        ui::GridColumn(QStringLiteral("TANI"), QStringLiteral("Tanı Adı")),
    };
}

} // namespace

DiagnosisWindow::DiagnosisWindow(QWidget* parent)
    : RecordListWindow(parent, invoiceDataModule->Tbl_Tani, diagnosisColumns(), QStringLiteral("TANI"))
    , ui(std::make_unique<Ui::DiagnosisWindow>())
{
    diagnosisWindow = this;
    ui->setupUi(this);
    fixSize();
    ui->diagnosesGrid->setNoDropDown({QStringLiteral("ID")});
    showList(ui->diagnosesGrid);
    setCommands({
        {ui->addButton, QStringLiteral("Tanı &Ekle"), {}, [this] { addRecord(); }},
        {ui->deleteButton, QStringLiteral("Tanı &Sil"), {}, [this] { deleteRecord(); }},
        {ui->pickButton, QStringLiteral("Tanı Seç"), {}, [this] { pickDiagnosis(); }},
        {ui->okButton, QStringLiteral("&Tamam"), {}, [this] { saveAndClose(); }},
        {ui->cancelButton, QStringLiteral("İ&ptal"), {}, [this] { cancelAndClose(); }},
    });
    ui::guarded(this, [this] { openDiagnoses(); });
    ui->diagnosesGrid->setFocus();
}

DiagnosisWindow::~DiagnosisWindow()
{
    if (diagnosisWindow == this)
        diagnosisWindow = nullptr;
}

void DiagnosisWindow::openDiagnoses()
{
    invoiceDataModule->Tbl_Tani.open();
}

QString DiagnosisWindow::withLineAdded(const QString& text, const QString& line)
{
    const QString lineBreak = QStringLiteral("\r\n");
    // A memo ends every line it adds with a line break, and puts one before the new
    // line when the last line was typed without one.
    if (text.isEmpty() || text.endsWith(u'\n'))
        return text + line + lineBreak;
    return text + lineBreak + line;
}

void DiagnosisWindow::pickDiagnosis()
{
    const QString diagnosis = invoiceDataModule->Tbl_Tani.fieldByName(QStringLiteral("TANI")).asString();
    // The main window's diagnosis memo shows and stores this field of the current
    // invoice; the main window puts the invoice in edit before it opens this window.
    fb::Dataset& header = invoiceDataModule->Tbl_Fatura_Ust;
    header.edit();
    fb::Field memo = header.fieldByName(QStringLiteral("TANI_ADI"));
    memo.setString(withLineAdded(memo.asString(), diagnosis));
}

void DiagnosisWindow::closeSteps()
{
    invoiceDataModule->Tbl_Tani.close();
    ui->diagnosesGrid->clearFilter();
}
