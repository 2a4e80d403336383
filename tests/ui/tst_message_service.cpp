/*
 * Tests the error guard and the message service. guarded() returns false for each kind of
 * exception and reports exactly one error message with Ok and the program title. The scripted
 * service records each request and gives queued answers in order; once the queue is empty it
 * answers false and warns. The real dialog shows two Turkish buttons with Yes as the default, and
 * Escape answers No. A ScriptedMessageService built in a test receives what
 * MessageService::instance() is asked.
 */
#include "core/file_write_error.h"
#include "data/fb/error.h"
#include "support/scripted_message_service.h"
#include "ui/error_guard.h"
#include "ui/message_service.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace ui;

class TestMessageService : public QObject {
    Q_OBJECT

private slots:
    void guardShowsWhatTheBodyThrows_data();
    void guardShowsWhatTheBodyThrows();
    void scriptedServiceRecordsAndAnswers();
    void dialogAsksInTurkishWithYesDefault_data();
    void dialogAsksInTurkishWithYesDefault();
};

void TestMessageService::guardShowsWhatTheBodyThrows_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");

    // clang-format off
    QTest::newRow("database error") << "fb" << "Kayıt kilitli: update conflicts with concurrent update";
    // FileWriteError is given only the path, so this row's text must equal the message it builds
    // from that path.
    QTest::newRow("settings file") << "file" << "Unable to write to /salt/okunur/Acilis.ini";
    QTest::newRow("standard exception") << "std" << "Sayı çok büyük.";
    QTest::newRow("anything else") << "other" << "Beklenmeyen bir hata oluştu.";
    // clang-format on
}

void TestMessageService::guardShowsWhatTheBodyThrows()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    ScriptedMessageService messages;

    const bool completed = guarded(nullptr, [&] {
        if (kind == QLatin1String("fb"))
            throw fb::Error(text);
        if (kind == QLatin1String("file"))
            throw core::FileWriteError(QStringLiteral("/salt/okunur/Acilis.ini"));
        if (kind == QLatin1String("std"))
            throw std::overflow_error(text.toStdString());
        // A non-standard exception; the expected text is the guard's generic message.
        throw 42;
    });

    QVERIFY(!completed);
    // Every case expects the program title, the error icon and an Ok button, whatever the
    // exception kind.
    const QList<Message> expected{{text, QStringLiteral("ORVEK Fatura 8.0.0"), MessageIcon::Error, MessageButtons::Ok}};
    QCOMPARE(messages.messages(), expected);
}

void TestMessageService::scriptedServiceRecordsAndAnswers()
{
    ScriptedMessageService messages;
    messages.answer(true);
    messages.answer(false);
    MessageService& service = MessageService::instance();

    QVERIFY(service.question(QStringLiteral("Programdan çıkmak istiyor musunuz?"), QStringLiteral("Uyarı"),
                             MessageIcon::Information));
    QVERIFY(!service.question(QStringLiteral("Bu kaydı silmek istiyor musunuz?"), QStringLiteral("Dikkat"),
                              MessageIcon::Warning));
    // The two queued answers are used up, so this third question answers false and logs the
    // warning, which is declared as expected.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("No answer queued")));
    QVERIFY(!service.question(QStringLiteral("Kaydedilsin mi?"), QStringLiteral("Onay"), MessageIcon::Information));
    // A plain message carries no icon, an Ok button and the program title.
    service.plain(QStringLiteral("Kayıt edildi."));

    const QList<Message> expected{
        {QStringLiteral("Programdan çıkmak istiyor musunuz?"), QStringLiteral("Uyarı"), MessageIcon::Information,
         MessageButtons::YesNo},
        {QStringLiteral("Bu kaydı silmek istiyor musunuz?"), QStringLiteral("Dikkat"), MessageIcon::Warning,
         MessageButtons::YesNo},
        {QStringLiteral("Kaydedilsin mi?"), QStringLiteral("Onay"), MessageIcon::Information, MessageButtons::YesNo},
        {QStringLiteral("Kayıt edildi."), QStringLiteral("ORVEK Fatura 8.0.0"), MessageIcon::None, MessageButtons::Ok},
    };
    QCOMPARE(messages.messages(), expected);
    // Zero shows both queued answers were taken, in order.
    QCOMPARE(messages.pendingAnswers(), 0);
}

void TestMessageService::dialogAsksInTurkishWithYesDefault_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("answer");

    QTest::newRow("Enter takes the default") << int(Qt::Key_Return) << true;
    QTest::newRow("Escape is No") << int(Qt::Key_Escape) << false;
}

void TestMessageService::dialogAsksInTurkishWithYesDefault()
{
    QFETCH(int, key);
    QFETCH(bool, answer);
    QStringList buttons;
    QString defaultButton;
    // question() blocks in the dialog's own event loop. The timer polls every 10 ms for the modal
    // box, records its buttons and default, stops itself and presses the key.
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll.stop();
        for (QAbstractButton* button : box->buttons())
            buttons << button->text();
        defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        QTest::keyClick(box, Qt::Key(key));
    });
    poll.start(10);

    const bool yes = MessageService::instance().question(QStringLiteral("Devam edilsin mi?"), QStringLiteral("Onay"),
                                                         MessageIcon::Question);

    // Sorted so the comparison does not depend on the order in which the box lists its buttons.
    buttons.sort();
    QCOMPARE(buttons, QStringList({QStringLiteral("Evet"), QStringLiteral("Hayır")}));
    QCOMPARE(defaultButton, QStringLiteral("Evet"));
    QCOMPARE(yes, answer);
}

QTEST_MAIN(TestMessageService)
#include "tst_message_service.moc"
