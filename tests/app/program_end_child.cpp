// The program as a child process for the signal tests: it logs in on the program folder it
// is given, posts a customer without committing, and says "ready" on its standard output
// when it has reached the stage asked for ("login", "main" or "modal", a question open
// over the main window). The parent then sends a signal and looks at what was stored.
#include "app/login_dialog.h"
#include "app/program_entry.h"
#include "data/invoice_data_module.h"
#include "invoice/main_window.h"
#include "platform/caps_lock.h"
#include "platform/termination_signals.h"
#include "support/memory_credential_store.h"
#include "ui/guarded_application.h"
#include "ui/message_service.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace {

class StillCapsLock final : public platform::CapsLock {
public:
    [[nodiscard]] bool isOn() const override { return false; }
    void turnOn() override {}
};

void sayReady()
{
    std::puts("ready");
    std::fflush(stdout);
}

void logIn()
{
    loginDialog->findChild<QComboBox*>(QStringLiteral("companyCombo"))->setEditText(QStringLiteral("ABC"));
    loginDialog->findChild<QLineEdit*>(QStringLiteral("userNameEdit"))->setText(QStringLiteral("ali"));
    loginDialog->findChild<QLineEdit*>(QStringLiteral("passwordEdit"))->setText(QStringLiteral("Sifre1"));
    loginDialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
}

void postCustomer()
{
    fb::Dataset& customers = invoiceDataModule->Tbl_Cari_Kart;
    customers.open();
    customers.append();
    customers.fieldByName(QStringLiteral("CARI_KODU")).setString(QStringLiteral("SİNYAL"));
    customers.fieldByName(QStringLiteral("UNVANI")).setString(QStringLiteral("Gönderilmeden önce kaydedildi"));
    customers.post();
}

} // namespace

int main(int argc, char* argv[])
{
    platform::TerminationSignals::holdBack();
    ui::GuardedApplication app(argc, argv);
    const QString programFolder = app.arguments().value(1);
    const QString stage = app.arguments().value(2);
    StillCapsLock capsLock;
    platform::CapsLock::setSystem(&capsLock);
    platform::MemoryCredentialStore credentials;
    platform::CredentialStore::setSystem(&credentials);

    QTimer driver;
    bool loggingIn = false;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (loginDialog && loginDialog->isVisible() && !loggingIn) {
            loggingIn = true;
            stage == QLatin1String("login") ? sayReady() : logIn();
            return;
        }
        if (!mainWindow || !mainWindow->isVisible())
            return;
        driver.stop();
        postCustomer();
        if (stage != QLatin1String("modal")) {
            sayReady();
            return;
        }
        QTimer::singleShot(0, sayReady);
        ui::MessageService::instance().question(QStringLiteral("Devam edilsin mi?"), QStringLiteral("Onay"),
                                                ui::MessageIcon::Question, mainWindow);
    });
    driver.start(20);
    return runProgram(programFolder);
}
