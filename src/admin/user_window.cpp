/*
 * Builds the user window on top of the registry window: a list of KULLANICI_ADI and SIFRE, and a
 * form with a name row and a password editor bound to SIFRE. Add, change and delete act on the
 * current user record. Tamam stores the typed rows, checks that name and password are set, commits
 * and re-reads. İptal rolls back and re-reads. Both leave the form closed for typing.
 */
#include "admin/user_window.h"

#include "admin/company_store.h"
#include "admin/password_edit.h"
#include "data/registry_data_module.h"
#include "ui/message_service.h"
#include "ui/property_grid.h"

#include <QApplication>
#include <QPushButton>
#include <QStyle>

// Set by the constructor. The destructor clears it only while it still points at this window.
admin::UserWindow* userWindow = nullptr;

namespace admin {

namespace {

// The first column has neither a field nor a title.
RegistryWindow::Layout userLayout()
{
    return {QStringLiteral("Kullanıcı Bilgisi"),
            QStringLiteral("Kullanıcı Listesi"),
            QStringLiteral("Kullanıcı Tanımları"),
            QSize(404, 287),
            QApplication::style()->standardIcon(QStyle::SP_FileDialogInfoView),
            {ui::GridColumn(QString(), QString()).readOnly(),
             ui::GridColumn(QStringLiteral("KULLANICI_ADI"), QStringLiteral("Kullanıcı Adı")).readOnly(),
             ui::GridColumn(QStringLiteral("SIFRE"), QStringLiteral("Şifre")).readOnly()},
            {23, 206, 135}};
}

} // namespace

UserWindow::UserWindow(QWidget* parent)
    : RegistryWindow(parent, registryDataModule->Tbl_Kullanici, userLayout())
    , m_password(new PasswordEdit(this))
{
    userWindow = this;
    ui::PropertyGrid* grid = form();
    grid->setDataSource(&registryDataModule->Ds_Kullanici);
    grid->addCategory(QStringLiteral("KULLANICI TANIMLARI "));
    grid->addRow(QStringLiteral("Kullanıcı Adı"), QStringLiteral("KULLANICI_ADI"));
    m_password->setObjectName(QStringLiteral("passwordEdit"));
    // The editor is not a plain grid row, so storeTyped commits it on its own, after the grid's
    // rows.
    m_password->bind(&registryDataModule->Ds_Kullanici, QStringLiteral("SIFRE"));
    grid->addEditorRow(QStringLiteral("Şifre"), m_password);
    setCommands({
        {addListButton(QStringLiteral("addButton")), QStringLiteral("Kullanıcı Ekle"), {}, [this] { addUser(); }},
        {addListButton(QStringLiteral("changeButton")),
         QStringLiteral("Kullanıcı Değiştir"),
         {},
         [this] { changeUser(); }},
        {addListButton(QStringLiteral("deleteButton")), QStringLiteral("Kullanıcı Sil"), {}, [this] { deleteUser(); }},
        {closeButton(), QStringLiteral("Kapat"), {}, [this] { closeWindow(); }},
        {okButton(), QStringLiteral("Tamam"), {}, [this] { confirm(); }},
        {cancelButton(), QStringLiteral("İptal"), {}, [this] { cancelEdits(); }},
    });
    // The window opens with the form closed for typing.
    stopEditing();
}

UserWindow::~UserWindow()
{
    if (userWindow == this)
        userWindow = nullptr;
}

bool UserWindow::storeTyped()
{
    // The && skips the password when a grid row refused its text, leaving the password
    // uncommitted.
    return form()->storeTyped() && m_password->commit();
}

void UserWindow::addUser()
{
    startEditing();
    // The new empty record is posted at once, so the form edits a stored record; it stays pending
    // in the registry transaction until Tamam or İptal.
    m_dataset.append();
    m_dataset.post();
    focusFirstRow();
}

void UserWindow::changeUser()
{
    if (m_dataset.isEmpty()) {
        ui::MessageService::instance().information(QStringLiteral("Değiştirilecek kullanici kaydı bulunamadı !"),
                                                   QStringLiteral("Bilgi"), this);
        return;
    }
    startEditing();
}

void UserWindow::deleteUser()
{
    ui::MessageService& messages = ui::MessageService::instance();
    if (m_dataset.isEmpty()) {
        messages.information(QStringLiteral("Silinecek kullanıcı kaydı bulunamadı !"), QStringLiteral("Bilgi"), this);
        return;
    }
    if (messages.question(QStringLiteral("Kullanıcı kaydını silmek istiyor musunuz ?"), QStringLiteral("Bilgi"),
                          ui::MessageIcon::Warning, this))
        m_dataset.remove();
}

void UserWindow::confirm()
{
    if (!storeTyped())
        return;
    // An empty table counts as a missing name and password too. The form stays open, with the
    // focus on its first row.
    if (m_dataset.isEmpty() || m_dataset.fieldByName(QStringLiteral("KULLANICI_ADI")).isNull()
        || m_dataset.fieldByName(QStringLiteral("SIFRE")).isNull()) {
        ui::MessageService::instance().plain(QStringLiteral("Kullanıcı Adı ve Şifre  Boş Bırakılamaz"), this);
        focusFirstRow();
        return;
    }
    checkStorableTexts(m_dataset, {{QStringLiteral("KULLANICI_ADI"), QStringLiteral("Kullanıcı Adı")}});
    // Commit before reopen, so the re-read list shows what was just stored.
    commitRegistry();
    reopen();
    stopEditing();
}

void UserWindow::cancelEdits()
{
    rollBackRegistry();
    reopen();
    stopEditing();
}

void UserWindow::closeWindow()
{
    // At least one user must remain, so an empty table keeps the window open.
    if (m_dataset.isEmpty()) {
        ui::MessageService::instance().plain(QStringLiteral("Kullanıcı ekleyiniz"), this);
        return;
    }
    if (!storeTyped())
        return;
    settleBeforeClosing();
    close();
}

} // namespace admin
