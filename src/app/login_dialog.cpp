/*
 * Runs the login window. The constructor builds the form and the data modules. The first show
 * connects the registry database, fills the company list and restores a remembered login. logIn
 * re-reads users and companies, checks company, name and password, connects the chosen company's
 * database, opens the main window and stores the remembered login, in that order. An event filter
 * moves the focus with Enter and the arrow keys and opens the two links, and a timer polls Caps
 * Lock while the window is visible.
 */
#include "app/login_dialog.h"
#include "ui_login_dialog.h"

#include "app/data_modules.h"
#include "app/remembered_password.h"
#include "core/data_paths.h"
#include "core/password_hash.h"
#include "core/program_settings.h"
#include "core/program_version.h"
#include "data/company_connection.h"
#include "data/fb/error.h"
#include "data/invoice_data_module.h"
#include "data/registry_data_module.h"
#include "data/schema_setup.h"
#include "invoice/main_window.h"
#include "invoice/program_resources.h"
#include "platform/caps_lock.h"
#include "platform/shell.h"
#include "ui/error_guard.h"
#include "ui/message_service.h"

#include <QCompleter>
#include <QKeyEvent>
#include <QUrl>
#include <QUrlQuery>

// Set by the constructor. The destructor clears it only while it still points at this dialog.
LoginDialog* loginDialog = nullptr;

namespace {

const QString kWebSite = QStringLiteral("https://www.orvekyazilim.com.tr");
const QString kMailAddress = QStringLiteral("destek@orvekyazilim.com.tr");
const QString kMailSubject = QStringLiteral("ORVEK Fatura Yazdırma Programı ") + QLatin1String(core::kProgramVersion);
// The keyboard tells no one when Caps Lock changes, least of all while another window has it.
constexpr int kCapsLockPollInterval = 250;

} // namespace

// A title bar without a close box. With Esc also swallowed, only the two buttons end the dialog.
LoginDialog::LoginDialog(const QString& programFolder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , ui(std::make_unique<Ui::LoginDialog>())
    , m_programFolder(programFolder)
{
    loginDialog = this;
    loadProgramResources();
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("ORVEK Yazılım - Fatura Yazdırma Programı ") + QLatin1String(core::kProgramVersion));
    QPalette white = ui->contentPanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    ui->contentPanel->setPalette(white);
    ui->userPicture->setPixmap(QIcon(QStringLiteral(":/icons/user.svg")).pixmap(64, 64));
    // Done before any show, since prepareLogin and logIn use the modules it creates.
    createDataModules(m_programFolder);
    // Company codes are told apart by case: the box must not turn "abc" into "ABC".
    ui->companyCombo->completer()->setCaseSensitivity(Qt::CaseSensitive);

    ui->companyCombo->setFocus();
    // The filter steers Enter and the arrow keys among these four widgets; see eventFilter.
    for (QWidget* field : {static_cast<QWidget*>(ui->companyCombo), static_cast<QWidget*>(ui->userNameEdit),
                           static_cast<QWidget*>(ui->passwordEdit), static_cast<QWidget*>(ui->okButton)})
        field->installEventFilter(this);
    // A mouse release on either one opens its link.
    ui->webLink->installEventFilter(this);
    ui->mailLink->installEventFilter(this);
    // The window's commands. Enter in the password field or on "&Tamam" logs in too.
    const struct {
        QPushButton* button;
        QString caption;
        void (LoginDialog::*handler)();
    } commands[] = {
        {ui->okButton, QStringLiteral("&Tamam"), &LoginDialog::logIn},
        {ui->cancelButton, QStringLiteral("İ&ptal"), &LoginDialog::cancelLogin},
    };
    // Each handler runs through ui::guarded, as do prepareLogin, storeRememberedLogin and a login
    // started from the keyboard.
    for (const auto& command : commands) {
        command.button->setText(command.caption);
        connect(command.button, &QPushButton::clicked, this,
                [this, handler = command.handler] { ui::guarded(this, [this, handler] { (this->*handler)(); }); });
    }

    // The main window turns Caps Lock on, so the next login may meet it: say so beside the
    // password, where "Yanlış Şifre" would otherwise be the only hint. The note keeps its
    // place when hidden so that the fixed-size window has room for it.
    QSizePolicy notePolicy = ui->capsLockNote->sizePolicy();
    notePolicy.setRetainSizeWhenHidden(true);
    ui->capsLockNote->setSizePolicy(notePolicy);
    m_capsLockWatch = new QTimer(this);
    m_capsLockWatch->setInterval(kCapsLockPollInterval);
    connect(m_capsLockWatch, &QTimer::timeout, this, &LoginDialog::showCapsLockState);
    showCapsLockState();
    // The width is fixed at 364. The height is the layout's own, taken after the note's space has
    // been kept.
    setFixedSize(364, sizeHint().height());
}

LoginDialog::~LoginDialog()
{
    if (loginDialog == this)
        loginDialog = nullptr;
}

void LoginDialog::showCapsLockState()
{
    ui->capsLockNote->setVisible(platform::CapsLock::system().isOn());
}

// The timer runs only while the dialog is visible. prepareLogin runs on the first show alone, so
// hiding and showing again neither reconnects nor refills the list.
void LoginDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    showCapsLockState();
    m_capsLockWatch->start();
    if (m_shown)
        return;
    m_shown = true;
    ui::guarded(this, [this] { prepareLogin(); });
}

void LoginDialog::hideEvent(QHideEvent* event)
{
    m_capsLockWatch->stop();
    QDialog::hideEvent(event);
}

void LoginDialog::prepareLogin()
{
    // Read once, at the first show, and used by connectRegistry and connectCompany.
    m_dataFolder = core::DatabaseSettings(m_programFolder).dataFolder();
    connectRegistry();
    restoreRememberedLogin();
    if (ui->rememberCheck->isChecked())
        ui->okButton->setFocus();
}

void LoginDialog::connectRegistry()
{
    fb::Database& registry = registryDataModule->Database;
    registry.disconnect();
    registry.setFileName(core::DataPaths(m_dataFolder).registryDatabase());
    try {
        registry.connect();
    } catch (const fb::Error& error) {
        // When the settings report a problem with the data folder, that text goes before the
        // engine's text in a new error with the same code. Otherwise the engine's error is
        // rethrown unchanged.
        const std::optional<QString> problem = core::DatabaseSettings(m_programFolder).dataFolderProblem();
        if (!problem)
            throw;
        throw fb::Error(*problem + QLatin1Char('\n') + error.engineText(), error.code(), error.engineText());
    }
    fb::Dataset& companies = registryDataModule->Tbl_Firmalar;
    companies.open();
    for (companies.first(); !companies.eof(); companies.next())
        ui->companyCombo->addItem(companies.fieldByName(QStringLiteral("FIRMA_KODU")).asString());
    // No company is preselected; restoreRememberedLogin may then type one in as edit text.
    ui->companyCombo->setCurrentIndex(-1);
}

void LoginDialog::restoreRememberedLogin()
{
    const core::RememberedLogin login = core::LoginSettings(m_programFolder).read();
    // With no stored choice, the check box stays as the form built it.
    if (login.remember)
        ui->rememberCheck->setChecked(*login.remember);
    ui->companyCombo->setEditText(login.company);
    ui->userNameEdit->setText(login.user);
    // A password in the settings file wins. Only when it is empty and remembering is on is the
    // separately remembered one looked up by company and user. Example: remember unset and an
    // empty password give an empty field.
    ui->passwordEdit->setText(login.password.isEmpty() && login.remember.value_or(false)
                                  ? rememberedPassword(login.company, login.user)
                                  : login.password);
}

void LoginDialog::logIn()
{
    RegistryDataModule& registry = *registryDataModule;
    // Closing and opening re-reads both tables, so users or companies changed since the first show
    // count.
    registry.Tbl_Kullanicilar.close();
    registry.Tbl_Kullanicilar.open();
    registry.Tbl_Firmalar.close();
    registry.Tbl_Firmalar.open();
    // Locating moves the current company record, and connectCompany later reads DATA_YOL from it.
    // An unknown company, like an empty name or password, ends the attempt here without a message.
    if (!registry.Tbl_Firmalar.locate(QStringLiteral("FIRMA_KODU"), fb::Value(ui->companyCombo->currentText())))
        return;
    if (ui->userNameEdit->text().isEmpty() || ui->passwordEdit->text().isEmpty())
        return;
    if (!registry.Tbl_Kullanicilar.locate(QStringLiteral("KULLANICI_ADI"), fb::Value(ui->userNameEdit->text()))) {
        ui::MessageService::instance().error(QStringLiteral("Yanlış Kullanıcı Adı"), QStringLiteral("Uyarı"), this);
        ui->userNameEdit->setFocus();
        return;
    }
    if (!passwordMatches()) {
        ui::MessageService::instance().error(QStringLiteral("Yanlış Şifre"), QStringLiteral("Uyarı"), this);
        ui->passwordEdit->setFocus();
        return;
    }
    // Company connection, then main window, then settings. A throw from either of the first two
    // leaves before the login is stored or the dialog accepted.
    connectCompany();
    showMainWindow();
    // A refused settings file is reported; the login itself has succeeded.
    ui::guarded(this, [this] { storeRememberedLogin(); });
    accept();
}

bool LoginDialog::passwordMatches()
{
    fb::Dataset& users = registryDataModule->Tbl_Kullanicilar;
    const QString stored = users.fieldByName(QStringLiteral("SIFRE")).asString();
    const QString typed = ui->passwordEdit->text();
    // A stored hash is verified against the typed text. Any other value is compared as it is, and
    // on a match it is handed, with the record's ID, to rehashLegacyPassword before the login goes
    // on.
    if (core::isPasswordHash(stored))
        return core::verifyPassword(stored, typed);
    if (stored != typed)
        return false;
    rehashLegacyPassword(users.fieldByName(QStringLiteral("ID")).value(), typed);
    return true;
}

void LoginDialog::connectCompany()
{
    // Read from the company record that logIn located.
    const QString dataYol = registryDataModule->Tbl_Firmalar.fieldByName(QStringLiteral("DATA_YOL")).asString();
    fb::Database& company = invoiceDataModule->Database;
    company.disconnect();
    data::connectCompanyDatabase(company, core::DataPaths(m_dataFolder), dataYol);
    data::upgradeCompany(company);
}

void LoginDialog::storeRememberedLogin()
{
    const bool remember = ui->rememberCheck->isChecked();
    const QString company = ui->companyCombo->currentText();
    const QString user = ui->userNameEdit->text();
    core::LoginSettings settings(m_programFolder);
    if (!remember) {
        // Not remembering clears company, user and password in the file and forgets the kept
        // password.
        settings.store(false, {}, {}, {});
        forgetRememberedPassword();
        return;
    }
    // The password is not written to the file here; it is kept separately, and a failure to keep
    // it goes to tellOnceThatPasswordIsNotKept.
    settings.store(true, company, user);
    if (!keepRememberedPassword(company, user, ui->passwordEdit->text()))
        tellOnceThatPasswordIsNotKept(m_programFolder, this);
}

void LoginDialog::cancelLogin()
{
    reject();
}

void LoginDialog::openLink(const QString& link)
{
    // Any link other than "web" opens a mail whose subject carries the program's version.
    if (link == QLatin1String("web")) {
        platform::Shell::system().open(QUrl(kWebSite));
        return;
    }
    QUrl mail(QStringLiteral("mailto:") + kMailAddress);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), kMailSubject);
    query.addQueryItem(QStringLiteral("body"), QString());
    mail.setQuery(query);
    platform::Shell::system().open(mail);
}

void LoginDialog::keyPressEvent(QKeyEvent* event)
{
    // The window has no close box; Esc must not close it behind the user's back either.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

bool LoginDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && (watched == ui->webLink || watched == ui->mailLink)) {
        openLink(watched == ui->webLink ? QStringLiteral("web") : QStringLiteral("mail"));
        return true;
    }
    // Only key presses are steered; every other event passes on.
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == ui->companyCombo && enter) {
        ui->userNameEdit->setFocus();
        return true;
    }
    if (watched == ui->userNameEdit && (enter || key == Qt::Key_Down)) {
        ui->passwordEdit->setFocus();
        return true;
    }
    if (watched == ui->userNameEdit && key == Qt::Key_Up) {
        ui->companyCombo->setFocus();
        return true;
    }
    if (watched == ui->passwordEdit && key == Qt::Key_Up) {
        ui->userNameEdit->setFocus();
        return true;
    }
    // Enter on the password field or on Tamam logs in directly. The event is consumed, so the
    // focused widget does not handle it as well.
    if ((watched == ui->passwordEdit || watched == ui->okButton) && enter) {
        ui::guarded(this, [this] { logIn(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
