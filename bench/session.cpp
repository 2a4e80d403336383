/*
 * Drives the login as a user would and times it until the main window first paints. Message boxes
 * are answered at once by a service installed in place of the usual one. Paints are watched
 * through an application-wide event filter that only counts once the main window exists.
 */
#include "session.h"

#include "company_fixture.h"
#include "screen_probe.h"

#include "app/application_setup.h"
#include "app/login_dialog.h"
#include "invoice/main_window.h"
#include "ui/message_service.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>

namespace {

class AnsweringMessages : public ui::MessageService {
protected:
    // Returns true for every message, without showing anything.
    bool show(const ui::Message&, QWidget*) override { return true; }
};

// Counts the paints of every widget of the main window, which is made while logging in.
class MainWindowPaints : public QObject {
public:
    MainWindowPaints() { qApp->installEventFilter(this); }
    ~MainWindowPaints() override { qApp->removeEventFilter(this); }

    [[nodiscard]] bool painted() const { return m_painted; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // mainWindow stays null until the login creates it; after that, any widget whose top-level
        // window is the main window counts.
        if (event->type() == QEvent::Paint && mainWindow && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->window() == mainWindow)
            m_painted = true;
        return false;
    }

private:
    bool m_painted = false;
};

} // namespace

void answerMessagesAtOnce()
{
    // Static, so it outlives every message shown after it is installed.
    static AnsweringMessages answering;
    ui::MessageService::install(&answering);
}

double logInToMainWindow(const QString& programFolder)
{
    prepareApplication();
    answerMessagesAtOnce();
    auto* login = new LoginDialog(programFolder);
    login->show();
    auto* company = login->findChild<QComboBox*>(QStringLiteral("companyCombo"));
    // The company list must have entries before the fixture's company is typed into it.
    waitUntil([&] { return login->isVisible() && company->count() > 0; });
    company->setEditText(CompanyFixture::company());
    login->findChild<QLineEdit*>(QStringLiteral("userNameEdit"))->setText(CompanyFixture::user());
    login->findChild<QLineEdit*>(QStringLiteral("passwordEdit"))->setText(CompanyFixture::password());
    // The filter is installed before the clock starts and before logIn, so no paint of the main
    // window is missed.
    const MainWindowPaints paints;
    QElapsedTimer clock;
    clock.start();
    login->logIn();
    waitUntil([&] { return paints.painted(); });
    const double elapsed = double(clock.nsecsElapsed()) / 1e6;
    login->deleteLater();
    return elapsed;
}
