/*
 * Qt Test cases for the invoice main window as a whole: what open() sets up, the tab order, the
 * keys Enter, Tab, Insert, Shift+Insert and Shift+Delete from different widgets, storing the
 * header when focus enters certain fields, reporting failed or invalid stores once, and the exit,
 * title-bar close and about-dialog paths. Every test starts from a fresh InvoiceWindow, mostly
 * with one stored invoice from openOneInvoice, and reads results from f.run.messages, the window's
 * datasets and widgets, and a SecondConnection to the company file. Modal windows are handled by
 * whenModal or by a timer that polls QApplication::activeModalWidget, because the key or command
 * that opens them blocks until they close.
 */
#include "invoice/about_dialog.h"
#include "invoice/invoice_window.h"
#include "support/when_modal.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using ui::Message;
using ui::MessageButtons;
using ui::MessageIcon;

namespace {

const QString kExit = QStringLiteral("exitProgram");
const QString kAbout = QStringLiteral("showAbout");
// Object names of header editors, as looked up by f.control.
const QString kCustomer = QStringLiteral("customerNameEdit");
const QString kPaymentTerm = QStringLiteral("dueDaysEdit");
const QString kPaymentDate = QStringLiteral("dueDateEdit");
const QString kWaybillDate = QStringLiteral("waybillDateEdit");

// Expected dialogs; tests compare whole lists of them, so count and order are part of each check.
const Message kExitQuestion{QStringLiteral("Programdan çıkmak istiyor musunuz?"), QStringLiteral("Uyarı"),
                            MessageIcon::Information, MessageButtons::YesNo};
const Message kSaveQuestion{QStringLiteral("Yaptığınız değişiklikleri kaydetmek istiyor musunuz?"),
                            QStringLiteral("Onay"), MessageIcon::Information, MessageButtons::YesNo};
const Message kSaved{QStringLiteral("Fatura Bilgileri Kaydedildi."), QStringLiteral("Bilgi"), MessageIcon::Information,
                     MessageButtons::Ok};

// An invoice of 1 March 2024 with one line, 1 x 100 at 18 %.
void openOneInvoice(InvoiceWindow& f)
{
    // One line of 1 x 100 at 18 % gives a grand total of 118.
    f.addInvoice(QStringLiteral("ESKİ"), {{"1", "100", "18"}});
    f.open();
}

// A customer name typed and stored by passing through the payment term field.
void changeHeader(InvoiceWindow& f)
{
    // Entering the payment term field stores the header, as enteringAStoreFieldStoresTheHeader
    // checks, so YENİ reaches the dataset; focus then returns to the customer field.
    f.typeIntoField(kCustomer, QStringLiteral("YENİ"));
    f.control(kPaymentTerm)->setFocus();
    f.control(kCustomer)->setFocus();
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void creationTurnsCapsLockOnAndShowsTheFirstInvoice();
    void restoringTheWindowKeepsTheModifiedFlag();
    void tabOrderIsTheInvoiceAlone();
    void enterRule_data();
    void enterRule();
    void enterInTheMemoStartsANewLine();
    void tabLeavesTheMemo();
    void enterOnTextThatMakesNoValueStays_data();
    void enterOnTextThatMakesNoValueStays();
    void lineKeysWinOverAField_data();
    void lineKeysWinOverAField();
    void eachKeyRunsItsCommandOnce_data();
    void eachKeyRunsItsCommandOnce();
    void paymentTermStoredOnLeavingShowsThePaymentDate();
    void enteringAStoreFieldStoresTheHeader_data();
    void enteringAStoreFieldStoresTheHeader();
    void refusedStoreIsReportedOnce();
    void invalidTextIsReportedOnceOnLeaving_data();
    void invalidTextIsReportedOnceOnLeaving();
    void switchingWindowsStoresNothing();
    void exit_data();
    void exit();
    void closingFromTheTitleBarStoresWhatIsTyped_data();
    void closingFromTheTitleBarStoresWhatIsTyped();
    void aboutWindowCloses_data();
    void aboutWindowCloses();
};

void TestMainWindow::creationTurnsCapsLockOnAndShowsTheFirstInvoice()
{
    InvoiceWindow f;
    f.addInvoice(QStringLiteral("BİRİNCİ"), {{"1", "100", "18"}});
    f.addInvoice(QStringLiteral("İKİNCİ"));
    // Caps Lock is off before open(), so the check after it shows that open() switched it on.
    QVERIFY(!f.run.capsLock.on);

    f.open();

    QVERIFY(f.run.capsLock.on);
    QCOMPARE(f.window->windowTitle(), QStringLiteral("ORVEK Yazılım - Fatura Yazdırma Programı Sürüm : 8.0.0"));
    QCOMPARE(f.control<QLineEdit>(kCustomer)->text(), QStringLiteral("BİRİNCİ"));
    // An empty date shows only its input mask.
    QCOMPARE(f.control<QLineEdit>(kWaybillDate)->displayText(), QStringLiteral("  .  .    "));
    QCOMPARE(f.control<QLineEdit>("issueDateEdit")->text(), QStringLiteral("01.03.2024"));
    QCOMPARE(f.lines().recordCount(), 1);
    QCOMPARE(f.shownTotal(QStringLiteral("GENEL TOPLAM")), QStringLiteral("118,00"));
    QCOMPARE(QApplication::focusWidget(), f.control(kCustomer));
    QCOMPARE(f.window->isModified(), false);
    QVERIFY(invoiceDataModule->Tbl_Tanimlar.isActive());
    QVERIFY(invoiceDataModule->Tbl_Stok_Kart.isActive());
    // The VAT breakdown stays closed until a line change calls for it.
    QVERIFY(!f.vatBreakdown().isActive());
    QVERIFY(f.run.messages.messages().isEmpty());
}

void TestMainWindow::restoringTheWindowKeepsTheModifiedFlag()
{
    InvoiceWindow f;
    openOneInvoice(f);
    QVERIFY(f.typeIntoCell(0, QStringLiteral("MIKTAR"), QStringLiteral("3")));
    QTRY_COMPARE(f.window->isModified(), true);

    // Minimise and restore each take effect through events, hence the waits.
    f.window->showMinimized();
    QTRY_VERIFY(f.window->isMinimized());
    f.window->showNormal();
    QTRY_VERIFY(!f.window->isMinimized());
    // The short wait lets events queued by the restore run before the flag is read.
    QTest::qWait(50);

    QCOMPARE(f.window->isModified(), true);
}

void TestMainWindow::tabOrderIsTheInvoiceAlone()
{
    InvoiceWindow f;
    openOneInvoice(f);
    QStringList order;
    QWidget* first = f.control(kCustomer);
    // Walks the focus chain once around, from the customer field back to it.
    QWidget* w = first;
    do {
        // Only widgets reachable by Tab, visible inside the window and belonging to the same
        // top-level window are listed.
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisibleTo(f.window) && w->window() == f.window)
            order << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
        w = w->nextInFocusChain();
    } while (w != first);

    // Customer group, navigator, number group, waybill and payment group, diagnosis
    // panel, lines, delivery fields: nothing of the tool bar.
    const QStringList expected{"customerNameEdit",
                               "addressLine1Edit",
                               "addressLine2Edit",
                               "registryNumberEdit",
                               "fileNumberEdit",
                               "first",
                               "priorPage",
                               "prior",
                               "next",
                               "nextPage",
                               "last",
                               "seriesEdit",
                               "invoiceNumberEdit",
                               "issueDateEdit",
                               "issueTimeEdit",
                               "waybillNumberEdit",
                               "waybillDateEdit",
                               "dueDaysEdit",
                               "dueDateEdit",
                               "diagnosisMemo",
                               "pickDiagnosisButton",
                               "linesGrid",
                               "deliveredByEdit",
                               "receivedByEdit"};
    QCOMPARE(order, expected);
}

void TestMainWindow::enterRule_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");

    // clang-format off
    QTest::newRow("ADRES_1 to ADRES_2") << "addressLine1Edit" << "addressLine2Edit";
    QTest::newRow("SAAT on to the next group") << "issueTimeEdit" << "waybillNumberEdit";
    QTest::newRow("DOSYA_NO stays before the navigator") << "fileNumberEdit" << "fileNumberEdit";
    QTest::newRow("VADE_TARIHI stays before the memo") << "dueDateEdit" << "dueDateEdit";
    QTest::newRow("TESLIM_EDEN to TESLIM_ALAN") << "deliveredByEdit" << "receivedByEdit";
    QTest::newRow("TESLIM_ALAN to SERI, then the rule on to EVRAK_NO") << "receivedByEdit" << "invoiceNumberEdit";
    // clang-format on
}

void TestMainWindow::enterRule()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    InvoiceWindow f;
    openOneInvoice(f);
    QWidget* field = f.control(from);
    field->setFocus();

    QTest::keyClick(field, Qt::Key_Return);

    QCOMPARE(QApplication::focusWidget()->objectName(), to);
    // Moving with Enter must not raise any dialog.
    QVERIFY(f.run.messages.messages().isEmpty());
}

void TestMainWindow::enterInTheMemoStartsANewLine()
{
    InvoiceWindow f;
    openOneInvoice(f);
    auto* memo = f.control<QPlainTextEdit>("diagnosisMemo");
    memo->setFocus();

    typeText(memo, QStringLiteral("J45.0"));
    QTest::keyClick(memo, Qt::Key_Return);
    typeText(memo, QStringLiteral("İ10"));

    QCOMPARE(QApplication::focusWidget(), memo);
    // The memo writes into TANI_ADI while typing, with the new line kept as '\n', without focus
    // leaving it.
    QCOMPARE(f.headers().fieldByName(QStringLiteral("TANI_ADI")).asString(), QStringLiteral("J45.0\nİ10"));
}

void TestMainWindow::tabLeavesTheMemo()
{
    InvoiceWindow f;
    openOneInvoice(f);
    auto* memo = f.control<QPlainTextEdit>("diagnosisMemo");
    memo->setFocus();
    typeText(memo, QStringLiteral("J45.0"));

    QTest::keyClick(memo, Qt::Key_Tab);

    // Tab leaves the memo for the pick button rather than inserting a tab.
    QCOMPARE(QApplication::focusWidget(), f.control<QPushButton>("pickDiagnosisButton"));
    QCOMPARE(f.headers().fieldByName(QStringLiteral("TANI_ADI")).asString(), QStringLiteral("J45.0"));
}

void TestMainWindow::enterOnTextThatMakesNoValueStays_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");

    // clang-format off
    QTest::newRow("TARIH") << "issueDateEdit" << "31022024" << "'31.02.2024' geçerli bir tarih değil.";
    QTest::newRow("SAAT") << "issueTimeEdit" << "2575" << "'25:75' geçerli bir saat değil.";
    QTest::newRow("VADE") << kPaymentTerm << "x3" << "'x3' geçerli bir sayı değil.";
    QTest::newRow("VADE_TARIHI") << kPaymentDate << "31022024" << "'31.02.2024' geçerli bir tarih değil.";
    // clang-format on
}

void TestMainWindow::enterOnTextThatMakesNoValueStays()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    InvoiceWindow f;
    openOneInvoice(f);
    f.typeIntoField(field, typed);

    QTest::keyClick(f.control(field), Qt::Key_Return);

    // One message only, and focus stays in the field so the text can be corrected.
    QCOMPARE(f.run.messages.messages().size(), 1);
    QCOMPARE(f.run.messages.messages().first().text, message);
    QCOMPARE(QApplication::focusWidget(), f.control(field));
}

void TestMainWindow::lineKeysWinOverAField_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<QList<Message>>("asked");

    const Message deleteQuestion{QStringLiteral("Fatura satırını silmek istiyor musunuz?"), QStringLiteral("Dikkat"),
                                 MessageIcon::Warning, MessageButtons::YesNo};
    // In a line edit with all text selected, Shift+Insert would paste and Shift+Delete would cut;
    // here the line command runs instead.
    QTest::newRow("Shift+Insert adds a line, not a paste") << int(Qt::Key_Insert) << 2 << QList<Message>{};
    QTest::newRow("Shift+Delete deletes the line, not a cut")
        << int(Qt::Key_Delete) << 0 << QList<Message>{deleteQuestion};
}

void TestMainWindow::lineKeysWinOverAField()
{
    QFETCH(int, key);
    QFETCH(int, lineCount);
    QFETCH(QList<Message>, asked);
    InvoiceWindow f;
    openOneInvoice(f);
    auto* customer = f.control<QLineEdit>(kCustomer);
    customer->selectAll();
    // Yes answers the delete question in the Shift+Delete row.
    f.run.messages.answer(true);

    QTest::keyClick(customer, Qt::Key(key), Qt::ShiftModifier);

    QCOMPARE(f.run.messages.messages(), asked);
    QCOMPARE(f.lines().recordCount(), lineCount);
    // The selected customer text is neither replaced nor cut, in the widget or in the dataset.
    QCOMPARE(customer->text(), QStringLiteral("ESKİ"));
    QCOMPARE(f.headers().fieldByName(QStringLiteral("UNVANI")).asString(), QStringLiteral("ESKİ"));
}

void TestMainWindow::eachKeyRunsItsCommandOnce_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("focus"); // where the focus is when the key is pressed
    QTest::addColumn<int>("windowsOpened");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<int>("questions");

    // Five focus places times three keys make 15 rows: Insert opens one modal window and adds no
    // line; Shift+Insert adds a third line; Shift+Delete asks once and leaves one line.
    for (const char* focus : {"header field", "cell editor", "grid", "memo", "button"}) {
        QTest::addRow("Insert from the %s", focus)
            << int(Qt::Key_Insert) << int(Qt::NoModifier) << focus << 1 << 2 << 0;
        QTest::addRow("Shift+Insert from the %s", focus)
            << int(Qt::Key_Insert) << int(Qt::ShiftModifier) << focus << 0 << 3 << 0;
        QTest::addRow("Shift+Delete from the %s", focus)
            << int(Qt::Key_Delete) << int(Qt::ShiftModifier) << focus << 0 << 1 << 1;
    }
}

void TestMainWindow::eachKeyRunsItsCommandOnce()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, focus);
    QFETCH(int, windowsOpened);
    QFETCH(int, lineCount);
    QFETCH(int, questions);
    InvoiceWindow f;
    f.addInvoice(QStringLiteral("ESKİ"), {{"1", "100", "18"}, {"2", "50", "8"}});
    f.open();
    // The cell editor opens through events after the grid takes focus, hence the wait.
    if (focus == QLatin1String("cell editor")) {
        f.grid()->setFocus();
        QTRY_VERIFY(f.cellEditor() && f.cellEditor()->hasFocus());
    } else if (focus == QLatin1String("grid")) {
        f.grid()->setFocus(); // the cell editor opens only once events run
    } else {
        const char* name = focus == QLatin1String("memo") ? "diagnosisMemo"
            : focus == QLatin1String("button")            ? "pickDiagnosisButton"
                                                          : "customerNameEdit";
        f.control(QLatin1String(name))->setFocus();
    }
    int opened = 0;
    QPointer<QWidget> seen;
    QTimer poll;
    // While the key click blocks inside a modal window's event loop, the timer closes each new
    // modal window and counts it; seen keeps one window from being counted twice and clears itself
    // when that window is destroyed.
    connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != seen) {
            ++opened;
            seen = modal;
            modal->close();
        }
    });
    poll.start(20);
    // Two answers are queued so that a command run twice would ask a second question and show in
    // the count instead of waiting.
    f.run.messages.answer(true);
    f.run.messages.answer(true);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(opened, windowsOpened);
    QCOMPARE(f.lines().recordCount(), lineCount);
    QCOMPARE(f.run.messages.messages().size(), questions);
}

void TestMainWindow::paymentTermStoredOnLeavingShowsThePaymentDate()
{
    InvoiceWindow f;
    openOneInvoice(f);
    // The typed term is not yet stored, so the due date still shows only its mask.
    f.typeIntoField(kPaymentTerm, QStringLiteral("30"));
    QCOMPARE(f.control<QLineEdit>(kPaymentDate)->displayText(), QStringLiteral("  .  .    "));

    QTest::keyClick(f.control(kPaymentTerm), Qt::Key_Tab);

    QCOMPARE(QApplication::focusWidget(), f.control(kPaymentDate));
    // 1 March 2024 plus 30 days is 31 March 2024.
    QCOMPARE(f.control<QLineEdit>(kPaymentDate)->text(), QStringLiteral("31.03.2024"));
    QCOMPARE(f.headers().state(), fb::DatasetState::Browse);
    QVERIFY(f.run.messages.messages().isEmpty());
    SecondConnection other(f.run.folder.companyFile());
    // The header is posted but not committed: the database still holds no due date.
    QCOMPARE(other.scalar(QStringLiteral("SELECT VADE_TARIHI FROM SATIS_FATURASI_UST")), QString());
}

void TestMainWindow::enteringAStoreFieldStoresTheHeader_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("withInvoice");

    // Three store fields, each with and without an invoice, make six rows.
    for (const QString& field : {kPaymentTerm, kPaymentDate, kWaybillDate}) {
        QTest::addRow("%s", qPrintable(field)) << field << true;
        QTest::addRow("%s, no invoice yet", qPrintable(field)) << field << false;
    }
}

void TestMainWindow::enteringAStoreFieldStoresTheHeader()
{
    QFETCH(QString, field);
    QFETCH(bool, withInvoice);
    InvoiceWindow f;
    if (withInvoice)
        f.addInvoice(QStringLiteral("ESKİ"));
    f.open();
    if (withInvoice) {
        f.typeIntoField(kCustomer, QStringLiteral("YENİ"));
        QCOMPARE(f.headers().state(), fb::DatasetState::Edit);
    }

    f.control(field)->setFocus();

    // Without an invoice, entering the field makes and stores a header with an ID and an empty
    // customer name.
    QCOMPARE(f.headers().recordCount(), 1);
    QCOMPARE(f.headers().state(), fb::DatasetState::Browse);
    QVERIFY(!f.headers().fieldByName(QStringLiteral("ID")).value().isNull());
    QCOMPARE(f.control<QLineEdit>(kCustomer)->text(), withInvoice ? QStringLiteral("YENİ") : QString());
    QVERIFY(f.run.messages.messages().isEmpty());
}

void TestMainWindow::refusedStoreIsReportedOnce()
{
    InvoiceWindow f;
    openOneInvoice(f);
    // Another copy of the program holds the invoice: every store of it fails at once.
    SecondConnection other(f.run.folder.companyFile());
    // No commit follows, so this connection holds the header row and every store of it by the
    // window fails.
    other.execute(QStringLiteral("UPDATE SATIS_FATURASI_UST SET SEVK_NO = 'X'"));

    f.control(kPaymentTerm)->setFocus();

    // The failed store is reported once, as an error, with the program title as the dialog's
    // title.
    QCOMPARE(f.run.messages.messages().size(), 1);
    QCOMPARE(f.run.messages.messages().first().title, QStringLiteral("ORVEK Fatura 8.0.0"));
    QCOMPARE(f.run.messages.messages().first().icon, MessageIcon::Error);
}

void TestMainWindow::invalidTextIsReportedOnceOnLeaving_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("message");

    // clang-format off
    QTest::newRow("VADE") << kPaymentTerm << "x3" << "VADE" << "'x3' geçerli bir sayı değil.";
    QTest::newRow("VADE_TARIHI") << kPaymentDate << "31022024" << "VADE_TARIHI" << "'31.02.2024' geçerli bir tarih değil.";
    // clang-format on
}

void TestMainWindow::invalidTextIsReportedOnceOnLeaving()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, column);
    QFETCH(QString, message);
    InvoiceWindow f;
    openOneInvoice(f);
    f.typeIntoField(field, typed);

    f.control(kCustomer)->setFocus();

    QCOMPARE(f.run.messages.messages().size(), 1);
    QCOMPARE(f.run.messages.messages().first().text, message);
    // The column stays null: text that makes no value is never stored.
    QVERIFY(f.headers().fieldByName(column).value().isNull());
}

void TestMainWindow::switchingWindowsStoresNothing()
{
    InvoiceWindow f;
    openOneInvoice(f);
    // Another copy of the program holds the invoice: every store of it fails, and says so.
    SecondConnection other(f.run.folder.companyFile());
    other.execute(QStringLiteral("UPDATE SATIS_FATURASI_UST SET SEVK_NO = 'X'"));
    // The one expected failure happens here, before the windows are switched.
    f.control(kPaymentTerm)->setFocus();
    QCOMPARE(f.run.messages.messages().size(), 1);

    QWidget elsewhere;
    elsewhere.show();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window));

    // Coming back to the window returns focus to the same field and tries no second store, so the
    // count stays at 1.
    QCOMPARE(QApplication::focusWidget(), f.control(kPaymentTerm));
    QCOMPARE(f.run.messages.messages().size(), 1);
}

void TestMainWindow::exit_data()
{
    QTest::addColumn<bool>("lineChange");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QList<Message>>("asked");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("storedCustomer");
    QTest::addColumn<QString>("storedQuantity");

    // clang-format off
    QTest::newRow("No at the first question")
        << true << QList<bool>{false} << QList<Message>{kExitQuestion} << false << "ESKİ" << "1.0000";
    QTest::newRow("header change only: one question, rolled back")
        << false << QList<bool>{true} << QList<Message>{kExitQuestion} << true << "ESKİ" << "1.0000";
    QTest::newRow("line change, saved")
        << true << QList<bool>{true, true} << QList<Message>{kExitQuestion, kSaveQuestion, kSaved} << true << "YENİ"
        << "3.0000";
    QTest::newRow("line change, not saved")
        << true << QList<bool>{true, false} << QList<Message>{kExitQuestion, kSaveQuestion} << true << "ESKİ"
        << "1.0000";
    // clang-format on
}

void TestMainWindow::exit()
{
    QFETCH(bool, lineChange);
    QFETCH(QList<bool>, answers);
    QFETCH(QList<Message>, asked);
    QFETCH(bool, closed);
    QFETCH(QString, storedCustomer);
    QFETCH(QString, storedQuantity);
    InvoiceWindow f;
    openOneInvoice(f);
    // The header change is stored in the dataset but not committed.
    changeHeader(f);
    if (lineChange)
        QVERIFY(f.typeIntoCell(0, QStringLiteral("MIKTAR"), QStringLiteral("3")));
    // Only a line change marks the window modified.
    QTRY_COMPARE(f.window->isModified(), lineChange);
    for (const bool answer : answers)
        f.run.messages.answer(answer);

    f.trigger(kExit);

    QCOMPARE(f.run.messages.messages(), asked);
    // Every queued answer must have been used, so no expected question was skipped.
    QCOMPARE(f.run.messages.pendingAnswers(), 0);
    if (closed) {
        // The window is destroyed through events, hence the wait; then the database is
        // disconnected and the datasets are closed.
        QTRY_VERIFY(!mainWindow);
        QVERIFY(!invoiceDataModule->Database.isConnected());
        QVERIFY(!f.headers().isActive());
        QVERIFY(!f.lines().isActive());
        QVERIFY(!invoiceDataModule->Tbl_Tanimlar.isActive());
        // Ends the data modules once the window has gone.
        ProgramRun::endDataModules();
    } else {
        // The wait gives a close that was wrongly started time to happen before the checks.
        QTest::qWait(50);
        QVERIFY(mainWindow && mainWindow->isVisible());
        QVERIFY(f.headers().isActive());
        QCOMPARE(f.window->isModified(), true);
    }
    SecondConnection other(f.run.folder.companyFile());
    // The second connection reads only what was committed.
    QCOMPARE(other.scalar(QStringLiteral("SELECT UNVANI FROM SATIS_FATURASI_UST")), storedCustomer);
    QCOMPARE(other.scalar(QStringLiteral("SELECT MIKTAR FROM SATIS_FATURASI_ALT")), storedQuantity);
}

void TestMainWindow::closingFromTheTitleBarStoresWhatIsTyped_data()
{
    QTest::addColumn<QString>("typedInto"); // a header field or a line's cell, not left yet
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("storedWaybill");
    QTest::addColumn<QString>("storedQuantity");
    QTest::addColumn<QString>("errorStart");

    // clang-format off
    QTest::newRow("header field") << "waybillNumberEdit" << "İRS-1" << "İRS-1" << "3.0000" << QString();
    QTest::newRow("line cell") << "MIKTAR" << "5" << QString() << "5.0000" << QString();
    // The store fails: said once, and the window still closes keeping what was stored.
    QTest::newRow("refused store") << "dueDaysEdit" << "99999999" << QString() << "3.0000"
                                   << "Hesaplanan tarih geçerli tarih aralığının dışında kalıyor";
    // clang-format on
}

void TestMainWindow::closingFromTheTitleBarStoresWhatIsTyped()
{
    QFETCH(QString, typedInto);
    QFETCH(QString, typed);
    QFETCH(QString, storedWaybill);
    QFETCH(QString, storedQuantity);
    QFETCH(QString, errorStart);
    InvoiceWindow f;
    openOneInvoice(f);
    changeHeader(f);
    QVERIFY(f.typeIntoCell(0, QStringLiteral("MIKTAR"), QStringLiteral("3")));
    QTRY_COMPARE(f.window->isModified(), true);
    if (typedInto == QLatin1String("MIKTAR")) {
        // Making the quantity cell current opens its editor; selecting all lets the typed text
        // replace the 3.
        f.grid()->setCurrentIndex(f.cell(0, typedInto));
        QTRY_VERIFY(f.cellEditor() && f.cellEditor()->hasFocus());
        f.cellEditor()->selectAll();
        typeText(f.cellEditor(), typed);
    } else {
        f.typeIntoField(typedInto, typed);
    }

    // close() returning true means the close was accepted rather than refused.
    QVERIFY(f.window->close());
    QTRY_VERIFY(!mainWindow);
    ProgramRun::endDataModules();

    const QList<Message>& shown = f.run.messages.messages();
    QCOMPARE(shown.size(), errorStart.isEmpty() ? 0 : 1);
    if (!errorStart.isEmpty())
        QVERIFY2(shown.first().text.startsWith(errorStart), qPrintable(shown.first().text));
    SecondConnection other(f.run.folder.companyFile());
    QCOMPARE(other.scalar(QStringLiteral("SELECT UNVANI FROM SATIS_FATURASI_UST")), QStringLiteral("YENİ"));
    QCOMPARE(other.scalar(QStringLiteral("SELECT SEVK_NO FROM SATIS_FATURASI_UST")), storedWaybill);
    QCOMPARE(other.scalar(QStringLiteral("SELECT MIKTAR FROM SATIS_FATURASI_ALT")), storedQuantity);
}

void TestMainWindow::aboutWindowCloses_data()
{
    QTest::addColumn<bool>("byEsc");
    QTest::newRow("Esc") << true;
    QTest::newRow("&Kapat") << false;
}

void TestMainWindow::aboutWindowCloses()
{
    QFETCH(bool, byEsc);
    InvoiceWindow f;
    openOneInvoice(f);
    QString shown;
    QString focused;
    bool closedByTheWindow = false;
    // The callback receives the modal window while the command is still blocked inside it, so the
    // class name and the focused widget are recorded before the dialog closes.
    whenModal([&](QWidget* modal) {
        shown = QString::fromLatin1(modal->metaObject()->className());
        focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        if (byEsc)
            QTest::keyClick(modal, Qt::Key_Escape);
        else
            QTest::mouseClick(modal->findChild<QPushButton*>("closeButton"), Qt::LeftButton);
        // Checked inside the callback, before the dialog can be destroyed.
        closedByTheWindow = !modal->isVisible();
    });

    f.trigger(kAbout);

    QCOMPARE(shown, QStringLiteral("AboutDialog"));
    QCOMPARE(focused, QStringLiteral("closeButton"));
    QVERIFY(closedByTheWindow);
    // The dialog must be gone after closing, not only hidden.
    QVERIFY(!aboutDialog);
    // The offscreen platform hands the activation back to no one; a desktop gives it to the main window.
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window));
    // Shift+Insert adding a second line shows the main window takes keys again after the dialog.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(f.lines().recordCount(), 2);
}

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
