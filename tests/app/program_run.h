#pragma once

#include "app/data_modules.h"
#include "data/invoice_data_module.h"
#include "data/registry_data_module.h"
#include "invoice/main_window.h"
#include "platform/caps_lock.h"
#include "printing/report_data_module.h"
#include "support/memory_credential_store.h"
#include "support/program_folder.h"
#include "support/scripted_message_service.h"
#include "support/typing.h"

#include <QTest>

// A Caps Lock key that only keeps its state.
class FakeCapsLock final : public platform::CapsLock {
public:
    bool on = false;
    [[nodiscard]] bool isOn() const override { return on; }
    void turnOn() override { on = true; }
};

// One run of the program on a fresh program folder, with the keyboard, the secret store
// and the message boxes stood in for. What the run leaves behind goes with it: the main
// window, then the application-owned data modules its fields are bound to.
struct ProgramRun {
    explicit ProgramRun(ConnectionKind kind = ConnectionKind::Embedded)
        : folder(kind)
    {
        platform::CapsLock::setSystem(&capsLock);
        platform::CredentialStore::setSystem(&credentials);
    }
    ~ProgramRun()
    {
        delete mainWindow;
        endDataModules();
        platform::CapsLock::setSystem(nullptr);
        platform::CredentialStore::setSystem(nullptr);
    }
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // The main window as a login leaves it: the company database connected, the window shown.
    MainWindow* openMainWindow()
    {
        createDataModules(folder.path());
        invoiceDataModule->Database.setFileName(folder.companyFile());
        invoiceDataModule->Database.connect();
        showMainWindow();
        if (!QTest::qWaitForWindowActive(mainWindow))
            qWarning("The main window did not become active.");
        return mainWindow;
    }

    // As at the program's end: the transactions commit as the modules go, and the next
    // login window makes new ones.
    static void endDataModules()
    {
        delete reportDataModule;
        delete invoiceDataModule;
        delete registryDataModule;
    }

    ui::ScriptedMessageService messages;
    FakeCapsLock capsLock;
    platform::MemoryCredentialStore credentials;
    ProgramFolder folder;
};
