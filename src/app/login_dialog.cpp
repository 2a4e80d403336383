#include "app/login_dialog.h"
#include "ui_login_dialog.h"

#include "app/data_modules.h"
#include "app/remembered_password.h"
#include "core/data_paths.h"
#include "core/password_hash.h"
#include "core/program_settings.h"
#include "data/invoice_data_module.h"
#include "data/registry_data_module.h"
#include "data/fb/error.h"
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

TFrm_Giris* Frm_Giris = nullptr;

namespace {

const QString kWebSite = QStringLiteral("https://www.orvekyazilim.com.tr");
const QString kMailAddress = QStringLiteral("destek@orvekyazilim.com.tr");
const QString kMailSubject = QStringLiteral("ORVEK Fatura Yazdırma Programı 8.0.0");
// The keyboard tells no one when Caps Lock changes, least of all while another window has it.
constexpr int kCapsLockPollInterval = 250;

} // namespace

TFrm_Giris::TFrm_Giris(const QString& programFolder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , ui(std::make_unique<Ui::TFrm_Giris>())
    , m_programFolder(programFolder)
{
    Frm_Giris = this;
    loadProgramResources();
    ui->setupUi(this);
    QPalette white = ui->Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    ui->Panel1->setPalette(white);
    ui->Image1->setPixmap(QIcon(QStringLiteral(":/icons/user.svg")).pixmap(64, 64));
    createDataModules(m_programFolder);
    // Company codes are told apart by case: the box must not turn "abc" into "ABC".
    ui->cxComboBox1->completer()->setCaseSensitivity(Qt::CaseSensitive);

    ui->cxComboBox1->setFocus();
    for (QWidget* field : {static_cast<QWidget*>(ui->cxComboBox1), static_cast<QWidget*>(ui->cxTextEdit1),
                           static_cast<QWidget*>(ui->cxTextEdit2), static_cast<QWidget*>(ui->cxButton1)})
        field->installEventFilter(this);
    ui->cxLabelWeb->installEventFilter(this);
    ui->cxLabelMail->installEventFilter(this);
    connect(ui->cxButton1, &QPushButton::clicked, this, [this] { ui::guarded(this, [this] { cxButton1Click(); }); });
    connect(ui->cxButton2, &QPushButton::clicked, this, [this] { cxButton2Click(); });

    // The main window turns Caps Lock on, so the next login may meet it: say so beside the
    // password, where "Yanlış Şifre" would otherwise be the only hint. The note keeps its
    // place when hidden so that the fixed-size window has room for it.
    QSizePolicy notePolicy = ui->capsLockNote->sizePolicy();
    notePolicy.setRetainSizeWhenHidden(true);
    ui->capsLockNote->setSizePolicy(notePolicy);
    m_capsLockWatch = new QTimer(this);
    m_capsLockWatch->setInterval(kCapsLockPollInterval);
    connect(m_capsLockWatch, &QTimer::timeout, this, &TFrm_Giris::showCapsLockState);
    showCapsLockState();
    setFixedSize(364, sizeHint().height());
}

TFrm_Giris::~TFrm_Giris()
{
    if (Frm_Giris == this)
        Frm_Giris = nullptr;
}

void TFrm_Giris::showCapsLockState()
{
    ui->capsLockNote->setVisible(platform::CapsLock::system().isOn());
}

void TFrm_Giris::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    showCapsLockState();
    m_capsLockWatch->start();
    if (m_shown)
        return;
    m_shown = true;
    ui::guarded(this, [this] { FormShow(); });
}

void TFrm_Giris::hideEvent(QHideEvent* event)
{
    m_capsLockWatch->stop();
    QDialog::hideEvent(event);
}

void TFrm_Giris::FormShow()
{
    m_dataFolder = core::DatabaseSettings(m_programFolder).dataFolder();
    connectRegistry();
    restoreRememberedLogin();
    if (ui->cb1->isChecked())
        ui->cxButton1->setFocus();
}

void TFrm_Giris::connectRegistry()
{
    fb::Database& registry = Frm_DataModule_Firma->IBDatabase;
    registry.disconnect();
    registry.setFileName(core::DataPaths(m_dataFolder).registryDatabase());
    try {
        registry.connect();
    } catch (const fb::Error& error) {
        const std::optional<QString> problem = core::DatabaseSettings(m_programFolder).dataFolderProblem();
        if (!problem)
            throw;
        throw fb::Error(*problem + QLatin1Char('\n') + error.engineText(), error.code(), error.engineText());
    }
    fb::Dataset& companies = Frm_DataModule_Firma->Tbl_Firmalar;
    companies.open();
    for (companies.first(); !companies.eof(); companies.next())
        ui->cxComboBox1->addItem(companies.fieldByName(QStringLiteral("FIRMA_KODU")).asString());
    ui->cxComboBox1->setCurrentIndex(-1);
}

void TFrm_Giris::restoreRememberedLogin()
{
    const core::RememberedLogin login = core::LoginSettings(m_programFolder).read();
    if (login.remember)
        ui->cb1->setChecked(*login.remember);
    ui->cxComboBox1->setEditText(login.company);
    ui->cxTextEdit1->setText(login.user);
    ui->cxTextEdit2->setText(login.password.isEmpty() && login.remember.value_or(false)
                                 ? rememberedPassword(login.company, login.user)
                                 : login.password);
}

void TFrm_Giris::cxButton1Click()
{
    TFrm_DataModule_Firma& registry = *Frm_DataModule_Firma;
    registry.Tbl_Kullanicilar.close();
    registry.Tbl_Kullanicilar.open();
    registry.Tbl_Firmalar.close();
    registry.Tbl_Firmalar.open();
    if (!registry.Tbl_Firmalar.locate(QStringLiteral("FIRMA_KODU"), fb::Value(ui->cxComboBox1->currentText())))
        return;
    if (ui->cxTextEdit1->text().isEmpty() || ui->cxTextEdit2->text().isEmpty())
        return;
    if (!registry.Tbl_Kullanicilar.locate(QStringLiteral("KULLANICI_ADI"), fb::Value(ui->cxTextEdit1->text()))) {
        ui::MessageService::instance().error(QStringLiteral("Yanlış Kullanıcı Adı"), QStringLiteral("Uyarı"), this);
        ui->cxTextEdit1->setFocus();
        return;
    }
    if (!passwordMatches()) {
        ui::MessageService::instance().error(QStringLiteral("Yanlış Şifre"), QStringLiteral("Uyarı"), this);
        ui->cxTextEdit2->setFocus();
        return;
    }
    connectCompany();
    showMainWindow();
    // A refused settings file is reported; the login itself has succeeded.
    ui::guarded(this, [this] { storeRememberedLogin(); });
    accept();
}

bool TFrm_Giris::passwordMatches()
{
    fb::Dataset& users = Frm_DataModule_Firma->Tbl_Kullanicilar;
    const QString stored = users.fieldByName(QStringLiteral("SIFRE")).asString();
    const QString typed = ui->cxTextEdit2->text();
    if (core::isPasswordHash(stored))
        return core::verifyPassword(stored, typed);
    if (stored != typed)
        return false;
    rehashLegacyPassword(users.fieldByName(QStringLiteral("ID")).value(), typed);
    return true;
}

void TFrm_Giris::connectCompany()
{
    const QString dataYol = Frm_DataModule_Firma->Tbl_Firmalar.fieldByName(QStringLiteral("DATA_YOL")).asString();
    fb::Database& company = Frm_DataModule->Database;
    company.disconnect();
    company.setFileName(core::DataPaths(m_dataFolder).companyDatabase(dataYol));
    company.connect();
}

void TFrm_Giris::storeRememberedLogin()
{
    const bool remember = ui->cb1->isChecked();
    const QString company = ui->cxComboBox1->currentText();
    const QString user = ui->cxTextEdit1->text();
    core::LoginSettings settings(m_programFolder);
    if (!remember) {
        settings.store(false, {}, {}, {});
        forgetRememberedPassword();
        return;
    }
    settings.store(true, company, user);
    if (!keepRememberedPassword(company, user, ui->cxTextEdit2->text()))
        tellOnceThatPasswordIsNotKept(m_programFolder, this);
}

void TFrm_Giris::cxButton2Click()
{
    reject();
}

void TFrm_Giris::openLink(const QString& link)
{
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

void TFrm_Giris::keyPressEvent(QKeyEvent* event)
{
    // The window has no close box; Esc must not close it behind the user's back either.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

bool TFrm_Giris::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && (watched == ui->cxLabelWeb || watched == ui->cxLabelMail)) {
        openLink(watched == ui->cxLabelWeb ? QStringLiteral("web") : QStringLiteral("mail"));
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == ui->cxComboBox1 && enter) {
        ui->cxTextEdit1->setFocus();
        return true;
    }
    if (watched == ui->cxTextEdit1 && (enter || key == Qt::Key_Down)) {
        ui->cxTextEdit2->setFocus();
        return true;
    }
    if (watched == ui->cxTextEdit1 && key == Qt::Key_Up) {
        ui->cxComboBox1->setFocus();
        return true;
    }
    if (watched == ui->cxTextEdit2 && key == Qt::Key_Up) {
        ui->cxTextEdit1->setFocus();
        return true;
    }
    if ((watched == ui->cxTextEdit2 || watched == ui->cxButton1) && enter) {
        ui::guarded(this, [this] { cxButton1Click(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
