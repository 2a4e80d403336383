#include "app/program_end.h"

#include "data/fb/error.h"
#include "data/invoice_data_module.h"
#include "data/registry_data_module.h"
#include "invoice/main_window.h"
#include "platform/termination_signals.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

// A window that will not close (it keeps asking, or refuses) must not keep the program
// alive: after this many steps what is pending is stored and the program leaves.
constexpr int kStepInterval = 100;
constexpr int kMaxSteps = 30;

void storeAndCommit(fb::Transaction& transaction, const QList<fb::Dataset*>& datasets)
{
    for (fb::Dataset* dataset : datasets) {
        try {
            if (dataset->isEditing())
                dataset->post();
        } catch (const fb::Error& error) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(dataset->name()), qPrintable(error.message()));
        }
    }
    try {
        transaction.commit();
    } catch (const fb::Error& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
    }
}

void storePendingWork()
{
    if (invoiceDataModule)
        storeAndCommit(invoiceDataModule->Transaction, invoiceDataModule->findChildren<fb::Dataset*>());
    if (registryDataModule)
        storeAndCommit(registryDataModule->Transaction, registryDataModule->findChildren<fb::Dataset*>());
}

} // namespace

ProgramEnd::ProgramEnd(QObject* parent)
    : QObject(parent)
    , m_signals(platform::TerminationSignals::readDescriptor(), QSocketNotifier::Read)
{
    connect(&m_signals, &QSocketNotifier::activated, this, &ProgramEnd::takeSignal);
    m_steps.setInterval(kStepInterval);
    connect(&m_steps, &QTimer::timeout, this, &ProgramEnd::closeNext);
    connect(qApp, &QGuiApplication::commitDataRequest, this, &ProgramEnd::request);
    // A quit that did not come through the main window (the session manager's) still
    // closes it first, so that it stores the edit in progress.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [] {
        if (mainWindow && mainWindow->isVisible())
            mainWindow->close();
    });
}

void ProgramEnd::takeSignal()
{
    // Whichever of them it was, the program ends the same way.
    static_cast<void>(platform::TerminationSignals::take());
    request();
}

void ProgramEnd::request()
{
    if (isRequested())
        return;
    m_stepsTaken = 0;
    m_steps.start();
    closeNext();
}

// One window per step: closing a modal window returns from its exec() only once the
// event loop runs again, and its caller may go on before the next one is closed.
void ProgramEnd::closeNext()
{
    if (++m_stepsTaken > kMaxSteps) {
        storePendingWork();
        QCoreApplication::exit(1);
        return;
    }
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        return;
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->close();
        return;
    }
    if (mainWindow && mainWindow->isVisible()) {
        mainWindow->close();
        return;
    }
    // Nothing is left open; the main loop may not have started yet, so keep asking.
    QCoreApplication::quit();
}

void ProgramEnd::commitOnAbruptExit()
{
    static const bool armed = [] { return std::atexit(storePendingWork) == 0; }();
    (void)armed;
}
