/*
 * Edits the definitions record through a property grid bound to Ds_Tanimlar, with one row for each
 * entry of kRows under a single TANIMLAR category. Each time the program shows the window,
 * Tbl_Tanimlar is read again and focus moves to the first editor. Tamam first stores what the
 * editors hold and returns early, with the window still open, if that fails; otherwise it stores
 * and commits the table. İptal cancels and rolls back. Both close the window only after their
 * table step returns.
 */
#include "reference/definitions_window.h"

#include "data/invoice_data_module.h"
#include "reference/list_commands.h"
#include "ui/bound_line_edit.h"
#include "ui/error_guard.h"
#include "ui/property_grid.h"
#include "ui_definitions_window.h"

#include <QShowEvent>

// Cleared by the destructor only while it still points at that window.
DefinitionsWindow* definitionsWindow = nullptr;

namespace {

// Pairs of UTF-8 caption and Latin-1 field name, as the constructor converts them. "Dip Not"
// appears twice for two fields, so the rows are told apart by their object names. The order
// matters: the constructor treats the last row's editor as the exemption code editor.
const std::pair<const char*, const char*> kRows[] = {
    {"Seri", "SERI"},         {"Fatura No", "FATURA_NO"},    {"Dip Not", "DIP_NOT_1"},
    {"Dip Not", "DIP_NOT_2"}, {"Genel Notlar", "GENEL_NOT"}, {"KDV İstisna Kodu", "ISTISNA_KODU"},
};

// The reason an electronic invoice gives for a line without VAT, until the user names another.
void offerExemptionCodes(ui::BoundLineEdit* editor)
{
    // A placeholder only shows 351 while the editor is empty; it puts nothing into the field.
    editor->setPlaceholderText(QStringLiteral("351"));
    editor->setToolTip(QStringLiteral("KDV'siz satırlar için e-Fatura istisna kodu: boş bırakılırsa 351 "
                                      "(İstisna Olmayan Diğer). İstisna kapsamındaki hizmetler için gelir "
                                      "idaresinin kod listesinden 3xx kodlardan biri (örneğin 350 Diğerleri)."));
}

} // namespace

DefinitionsWindow::DefinitionsWindow(QWidget* parent)
    : ReferenceWindow(parent)
    , ui(std::make_unique<Ui::DefinitionsWindow>())
{
    definitionsWindow = this;
    ui->setupUi(this);
    fixSize();
    ui::PropertyGrid* grid = ui->definitionsGrid;
    grid->setDataSource(&invoiceDataModule->Ds_Tanimlar);
    grid->addCategory(QStringLiteral("TANIMLAR"));
    // Pre-incremented, so the rows are named definitionRow1 to definitionRow6.
    int number = 0;
    for (const auto& [caption, field] : kRows)
        grid->addRow(QString::fromUtf8(caption), QString::fromLatin1(field))
            ->setObjectName(QStringLiteral("definitionRow%1").arg(++number));
    // The highest editor index; with kRows as listed, this is the ISTISNA_KODU row.
    offerExemptionCodes(grid->editor(grid->editorCount() - 1));
    // Tab runs from the last editor to Tamam and then to İptal.
    setTabOrder(grid->editor(grid->editorCount() - 1), ui->okButton);
    setTabOrder(ui->okButton, ui->cancelButton);
    setCommands({
        {ui->okButton, QStringLiteral("&Tamam"), {}, [this] { saveAndClose(); }},
        {ui->cancelButton, QStringLiteral("İ&ptal"), {}, [this] { cancelAndClose(); }},
    });
}

DefinitionsWindow::~DefinitionsWindow()
{
    if (definitionsWindow == this)
        definitionsWindow = nullptr;
}

void DefinitionsWindow::showEvent(QShowEvent* event)
{
    ReferenceWindow::showEvent(event);
    if (!event->spontaneous())
        ui::guarded(this, [this] { readDefinitions(); });
}

void DefinitionsWindow::readDefinitions()
{
    // Read afresh: the counter moves with every invoice any user starts.
    fb::Dataset& definitions = invoiceDataModule->Tbl_Tanimlar;
    // An open table is refreshed in place rather than reopened.
    if (definitions.isActive())
        definitions.fullRefresh();
    else
        definitions.open();
    ui->definitionsGrid->editor(0)->setFocus();
}

void DefinitionsWindow::saveAndClose()
{
    // When the typed values cannot be stored, nothing is committed and the window stays open for
    // the user to correct them.
    if (!ui->definitionsGrid->storeTyped())
        return;
    reference::storeAndCommit(invoiceDataModule->Tbl_Tanimlar);
    close();
}

void DefinitionsWindow::cancelAndClose()
{
    reference::cancelAndRollBack(invoiceDataModule->Tbl_Tanimlar);
    close();
}
