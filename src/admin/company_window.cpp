/*
 * Builds the company window on RegistryWindow: a read-only list, plus a form of code, title,
 * database name and the invoice issuer rows, with buttons wired to add, change, confirm, cancel
 * and close. Adding appends and posts an empty record at once and sets Adding mode, so that
 * confirm makes a database through storeNewCompany; in any other mode confirm only commits the
 * registry. Confirm stores the typed text, checks the code and the texts, then rereads the dataset
 * and returns to browsing. The global companyWindow points at the window made last.
 */
#include "admin/company_window.h"

#include "admin/company_store.h"
#include "data/registry_data_module.h"
#include "ui/bound_line_edit.h"
#include "ui/dataset_grid.h"
#include "ui/message_service.h"
#include "ui/property_grid.h"

#include <QApplication>
#include <QPushButton>
#include <QStyle>

// Set by the constructor; the destructor clears it only while it still points at the window being
// destroyed.
admin::CompanyWindow* companyWindow = nullptr;

namespace admin {

namespace {

// The issuer's details a Turkish invoice prints, below the company's own rows.
const std::pair<const char*, const char*> kIssuerRows[] = {
    {"ADRES_1", "Adres"},
    {"ADRES_2", "Adres (devam)"},
    {"POSTA_KODU", "Posta Kodu"},
    {"ILCE", "İlçe"},
    {"IL", "İl"},
    {"TELEFON_1", "Telefon 1"},
    {"TELEFON_2", "Telefon 2"},
    {"FAKS", "Faks"},
    {"GSM", "GSM"},
    {"VERGI_DAIRESI", "Vergi Dairesi"},
    {"VERGI_NO", "Vergi No"},
    {"WEB_ADRESI", "Web Adresi"},
    {"EMAIL_ADRESI", "E-posta Adresi"},
};

// The fields confirm checks for length and code page: code and title first, then each issuer row
// in table order. Captions are read as UTF-8 for their Turkish letters; field names are plain
// ASCII.
QList<std::pair<QString, QString>> typedFields()
{
    QList<std::pair<QString, QString>> fields{{QStringLiteral("FIRMA_KODU"), QStringLiteral("Firma Kodu")},
                                              {QStringLiteral("UNVANI"), QStringLiteral("Firma Ünvanı")}};
    for (const auto& [field, caption] : kIssuerRows)
        fields.append({QString::fromLatin1(field), QString::fromUtf8(caption)});
    return fields;
}

// The first column has no field and holds only the picture; the four widths go to the four columns
// in order.
RegistryWindow::Layout companyLayout()
{
    return {QStringLiteral("Firma Bilgisi"),
            QStringLiteral("Firma Listesi"),
            QStringLiteral("Firma Tanımları"),
            QSize(404, 258),
            QApplication::style()->standardIcon(QStyle::SP_DirHomeIcon),
            {ui::GridColumn(QString(), QString()).readOnly(),
             ui::GridColumn(QStringLiteral("FIRMA_KODU"), QStringLiteral("Firma Kodu")).readOnly(),
             ui::GridColumn(QStringLiteral("UNVANI"), QStringLiteral("Firma Ünvanı")).readOnly(),
             ui::GridColumn(QStringLiteral("DATA_YOL"), QStringLiteral("Veri Tabanı Adı")).readOnly()},
            {23, 87, 140, 111}};
}

} // namespace

CompanyWindow::CompanyWindow(QWidget* parent)
    : RegistryWindow(parent, registryDataModule->Tbl_Firma_Tanim, companyLayout())
{
    companyWindow = this;
    ui::PropertyGrid* grid = form();
    grid->setDataSource(&registryDataModule->Ds_Firma_Tanim);
    grid->addCategory(QStringLiteral("FİRMA BİLGİLERİ "));
    grid->addRow(QStringLiteral("Firma Kodu"), QStringLiteral("FIRMA_KODU"));
    grid->addRow(QStringLiteral("Firma Ünvanı"), QStringLiteral("UNVANI"));
    // DATA_YOL is shown but never typed, since only storeNewCompany fills it.
    ui::BoundLineEdit* databaseName = grid->addRow(QStringLiteral("Veri Tabanı Adı"), QStringLiteral("DATA_YOL"));
    databaseName->setReadOnly(true);
    databaseName->setFocusPolicy(Qt::NoFocus);
    grid->addCategory(QStringLiteral("İLETİŞİM VE VERGİ BİLGİLERİ "));
    for (const auto& [field, caption] : kIssuerRows)
        grid->addRow(QString::fromUtf8(caption), QString::fromLatin1(field));
    setCommands({
        {addListButton(QStringLiteral("addButton")), QStringLiteral("Firma Ekle"), {}, [this] { addCompany(); }},
        {addListButton(QStringLiteral("changeButton")),
         QStringLiteral("Firma Değiştir"),
         {},
         [this] { changeCompany(); }},
        {closeButton(), QStringLiteral("Kapat"), {}, [this] { closeWindow(); }},
        {okButton(), QStringLiteral("Tamam"), {}, [this] { confirm(); }},
        {cancelButton(), QStringLiteral("İptal"), {}, [this] { cancelEdits(); }},
    });
    // The form rows now exist, so they are disabled and the list tab is shown.
    stopEditing();
}

CompanyWindow::~CompanyWindow()
{
    if (companyWindow == this)
        companyWindow = nullptr;
}

void CompanyWindow::setMode(Mode mode)
{
    m_mode = mode;
    // The company being added keeps the current row: the new database is tied to it.
    list()->setEnabled(mode != Mode::Adding);
}

void CompanyWindow::addCompany()
{
    setMode(Mode::Adding);
    startEditing();
    // The empty record is posted at once so that storeNewCompany finds DATA_YOL null on the
    // current row; until confirm it is only posted, and cancelEdits rolls it back.
    m_dataset.append();
    m_dataset.post();
    focusFirstRow();
}

void CompanyWindow::changeCompany()
{
    if (m_dataset.isEmpty()) {
        ui::MessageService::instance().information(QStringLiteral("Değiştirilecek firma kaydı bulunamadı !"),
                                                   QStringLiteral("Bilgi"), this);
        return;
    }
    setMode(Mode::Changing);
    startEditing();
}

void CompanyWindow::confirm()
{
    // If the typed value could not be stored, the window stays in editing with the row as typed.
    if (!form()->storeTyped())
        return;
    // The empty-dataset test comes first, so a field is never read when there is no record.
    if (m_dataset.isEmpty() || m_dataset.fieldByName(QStringLiteral("FIRMA_KODU")).isNull()) {
        ui::MessageService::instance().plain(QStringLiteral("Firma kodu boş bırakılamaz"), this);
        focusFirstRow();
        return;
    }
    // A text that is too long or outside the code page throws here, before any database is made,
    // and the window stays in editing.
    checkStorableTexts(m_dataset, typedFields());
    if (m_mode == Mode::Adding)
        storeNewCompany(*registryDataModule, QDateTime::currentDateTime());
    else
        commitRegistry();
    // The rows are read again, so the list shows what was committed, including the new DATA_YOL.
    reopen();
    setMode(Mode::Browsing);
    stopEditing();
}

void CompanyWindow::cancelEdits()
{
    // The rollback also drops a record that addCompany posted but never confirmed.
    rollBackRegistry();
    reopen();
    setMode(Mode::Browsing);
    stopEditing();
}

void CompanyWindow::closeWindow()
{
    // Storing the typed text first lets settleBeforeClosing see that the record is being edited
    // and ask what to do with it.
    if (!form()->storeTyped())
        return;
    settleBeforeClosing();
    close();
}

} // namespace admin
