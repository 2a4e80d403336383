#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QTest>

// A window shown without blocking, deleted when it closes.
template <class Window>
QPointer<Window> showWindow()
{
    QPointer<Window> window = new Window;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    if (!QTest::qWaitForWindowActive(window))
        qWarning("the window did not become active");
    return window;
}

// The window is gone once the events of its closing have run.
template <class Window>
bool windowClosed(QPointer<Window>& window)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return window.isNull();
}
