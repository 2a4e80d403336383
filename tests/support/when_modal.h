#pragma once

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs `action` on the next modal window other than `other` once it is up and active (so its
// focus is settled even on a loaded machine); always closes that window afterwards.
inline void whenModal(const std::function<void(QWidget*)>& action, QWidget* other = nullptr)
{
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action, other] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == other)
            return;
        poll->stop();
        poll->deleteLater();
        if (!QTest::qWaitForWindowActive(modal))
            qWarning("the modal window did not become active");
        action(modal);
        if (modal->isVisible())
            modal->close();
    });
    poll->start();
}
