#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

// Ends the program in order when the system asks it to: SIGTERM, SIGINT, SIGHUP or the end
// of the desktop session. Whatever is open closes as from its title bar, the topmost modal
// window first; the main window last, which stores what is pending, and the data modules
// commit as the program ends. Before a login the login window closes, which ends the program.
class ProgramEnd : public QObject {
    Q_OBJECT
public:
    explicit ProgramEnd(QObject* parent = nullptr);

    void request();

    // The display may be lost, and Qt then leaves through exit() with the main window still
    // open: the data modules store what they hold and commit on the way out. Armed once the
    // databases are open, so that this runs before the engine's own exit handling.
    static void commitOnAbruptExit();

private:
    [[nodiscard]] bool isRequested() const { return m_steps.isActive(); }
    void closeNext();
    void takeSignal();

    QSocketNotifier m_signals;
    QTimer m_steps;
    int m_stepsTaken = 0;
};
