/*
 * Routes each event delivery through guarded, passing the receiver when it is a widget, so an
 * exception is dealt with there instead of unwinding out of the event loop.
 */
#include "ui/guarded_application.h"

#include "ui/error_guard.h"

#include <QWidget>

namespace ui {

GuardedApplication::GuardedApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    // Stays false if the handler throws, so the event then counts as not handled.
    bool handled = false;
    guarded(qobject_cast<QWidget*>(receiver), [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

} // namespace ui
