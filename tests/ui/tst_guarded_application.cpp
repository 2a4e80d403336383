/*
 * Checks that an exception thrown from inside an event handler, under the program's guarded
 * application object, is reported as one message carrying the thrown text and the program's title.
 * The test run itself keeps going.
 */
#include "data/fb/error.h"
#include "support/scripted_message_service.h"
#include "ui/guarded_application.h"

#include <QTimer>
#include <QtTest>

using namespace ui;

// Runs under the program's own application object, so it has its own main().
class TestGuardedApplication : public QObject {
    Q_OBJECT

private slots:
    void exceptionFromAnEventIsShown()
    {
        ScriptedMessageService messages;
        // A zero-delay timer makes the throw happen inside event delivery, not in the test body.
        // QTRY_COMPARE keeps the event loop running so the timer fires.
        QTimer::singleShot(0, this, [] { throw fb::Error(QStringLiteral("Bağlantı koptu.")); });

        QTRY_COMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.messages().first().text, QStringLiteral("Bağlantı koptu."));
        QCOMPARE(messages.messages().first().title, QStringLiteral("ORVEK Fatura 8.0.0"));
    }
};

int main(int argc, char** argv)
{
    // The guarded application must exist before qExec runs the slots, since it is what catches the
    // exception.
    GuardedApplication app(argc, argv);
    TestGuardedApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_guarded_application.moc"
