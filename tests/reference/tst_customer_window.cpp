/*
 * Tests the customer (CARI_KART) reference window through ReferenceFixture: what adding, deleting,
 * filtering and picking a customer leave in the module's datasets and in the database, how the
 * function keys reach their commands from each focus position, and that openCustomerWindow shows
 * the window modally. Each test builds its own fixture, stores rows with committed where needed,
 * shows the window without blocking and clicks buttons by object name. It then checks the datasets
 * and what a second connection sees as committed. Message boxes are answered from queued
 * messages.answer calls, and the messages shown are compared afterwards.
 */
#include "reference_fixture.h"

#include "reference/customer_window.h"
#include "reference/reference_windows.h"
#include "ui/filter_header.h"

using ui::Message;
using ui::MessageButtons;
using ui::MessageIcon;

namespace {

// Shown with only Ok when Delete finds an empty list.
const Message kNothingToDelete{QStringLiteral("Silinecek kayıt bulunamadı !"), QStringLiteral("Uyarı"),
                               MessageIcon::Warning, MessageButtons::Ok};
// Asked before each deletion; the answer queued in the fixture decides it.
const Message kDeleteQuestion{QStringLiteral("Bu kaydı silmek istiyor musunuz?"), QStringLiteral("Dikkat"),
                              MessageIcon::Warning, MessageButtons::YesNo};

} // namespace

class TestCustomerWindow : public QObject {
    Q_OBJECT

private slots:
    void addedCustomerHoldsOnlyItsKey_data();
    void addedCustomerHoldsOnlyItsKey();
    void deleteAsksFirstAndWarnsOnAnEmptyList_data();
    void deleteAsksFirstAndWarnsOnAnEmptyList();
    void filterEndsWithTheWindow_data();
    void filterEndsWithTheWindow();
    void chosenCustomerReachesTheInvoice_data();
    void chosenCustomerReachesTheInvoice();
    void newCustomerTypedThenChosenIsStoredOnClosing();
    void cancelUndoesAnUncommittedInvoice();
    void functionKeysWorkFromTheGridCell();
    void eachKeyRunsItsCommandOnce_data();
    void eachKeyRunsItsCommandOnce();
    void opensModally();
};

// Tamam must commit the blank row added, İptal must leave none.
void TestCustomerWindow::addedCustomerHoldsOnlyItsKey_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("committed");
    QTest::newRow("Tamam commits") << "okButton" << 1;
    QTest::newRow("İptal leaves no trace") << "cancelButton" << 0;
}

void TestCustomerWindow::addedCustomerHoldsOnlyItsKey()
{
    QFETCH(QString, button);
    QFETCH(int, committed);
    ReferenceFixture f;
    auto window = f.show<CustomerWindow>();
    f.click(window, "addButton");
    ui::FilterGrid* grid = f.grid(window);
    // Add leaves the cursor on an empty cell in the UNVANI column.
    QCOMPARE(grid->view()->currentIndex().data(Qt::DisplayRole).toString(), QString());
    QCOMPARE(grid->datasetModel()->gridColumn(grid->view()->currentIndex().column()).field, QStringLiteral("UNVANI"));
    // QTRY because the cell editor opens only once events have run.
    QTRY_VERIFY(f.cellEditor(grid));

    f.click(window, qPrintable(button));

    QVERIFY(f.closed(window));
    // Closing the window, by either button, closes Tbl_Cari_Kart.
    QVERIFY(!f.dm.Tbl_Cari_Kart.isActive());
    QCOMPARE(f.committedCount(QStringLiteral("CARI_KART")), committed);
    SecondConnection other(f.company.file());
    // COALESCE is null only when all its columns are null, so a count of 0 shows the added row
    // holds nothing but its key.
    QCOMPARE(other.scalar(QStringLiteral("SELECT COUNT(*) FROM CARI_KART WHERE COALESCE(CARI_KODU, UNVANI, OZEL_KOD, "
                                         "ADRES_1, ADRES_2, SICIL_NO, DOSYA_NO) IS NOT NULL")),
             QStringLiteral("0"));
    QVERIFY(f.messages.messages().isEmpty());
}

void TestCustomerWindow::deleteAsksFirstAndWarnsOnAnEmptyList_data()
{
    QTest::addColumn<int>("customers");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QList<Message>>("shown");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("empty list") << 0 << true << QList<Message>{kNothingToDelete} << QStringList();
    QTest::newRow("answered No") << 2 << false << QList<Message>{kDeleteQuestion} << QStringList{"A", "B"};
    QTest::newRow("answered Yes") << 2 << true << QList<Message>{kDeleteQuestion} << QStringList{"A"};
}

void TestCustomerWindow::deleteAsksFirstAndWarnsOnAnEmptyList()
{
    QFETCH(int, customers);
    QFETCH(bool, answer);
    QFETCH(QList<Message>, shown);
    QFETCH(QStringList, left);
    ReferenceFixture f;
    for (int i = 0; i < customers; ++i)
        f.committed({QStringLiteral("INSERT INTO CARI_KART (UNVANI) VALUES ('%1')").arg(QChar('A' + i))});
    auto window = f.show<CustomerWindow>();
    fb::Dataset& list = f.dm.Tbl_Cari_Kart;
    // On the last row, the deletion targets B, which the Yes row expects to be gone.
    list.last();
    // No answer is queued for the empty list, since only the warning is expected there.
    if (customers > 0)
        f.messages.answer(answer);

    f.click(window, "deleteButton");

    QCOMPARE(f.messages.messages(), shown);
    QStringList names;
    // Walks the whole dataset to collect the names still in it.
    for (list.first(); !list.eof(); list.next())
        names << list.fieldByName(QStringLiteral("UNVANI")).asString();
    QCOMPARE(names, left);
    window->close();
}

void TestCustomerWindow::filterEndsWithTheWindow_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Tamam") << "okButton";
    QTest::newRow("İptal") << "cancelButton";
    QTest::newRow("SEÇ") << "pickButton";
}

void TestCustomerWindow::filterEndsWithTheWindow()
{
    QFETCH(QString, button);
    ReferenceFixture f;
    f.committed({QStringLiteral("INSERT INTO CARI_KART (UNVANI) VALUES ('AYŞE')"),
                 QStringLiteral("INSERT INTO CARI_KART (UNVANI) VALUES ('MEHMET')")});
    auto window = f.show<CustomerWindow>();
    // The lower-case filter "ayş" must match AYŞE and not MEHMET, leaving one row.
    f.grid(window)->setFilterText(QStringLiteral("UNVANI"), QStringLiteral("ayş"));
    QVERIFY(f.dm.Tbl_Cari_Kart.isFiltered());
    QCOMPARE(f.dm.Tbl_Cari_Kart.recordCount(), 1);

    f.click(window, qPrintable(button));

    QVERIFY(f.closed(window));
    // Whichever button closes the window, the filter is removed from the dataset, and reopening
    // shows an empty filter cell and both rows.
    QVERIFY(!f.dm.Tbl_Cari_Kart.isFiltered());
    auto again = f.show<CustomerWindow>();
    QCOMPARE(f.grid(again)->filterText(QStringLiteral("UNVANI")), QString());
    QVERIFY(f.grid(again)->showsFilterNote());
    QCOMPARE(f.dm.Tbl_Cari_Kart.recordCount(), 2);
    again->close();
}

void TestCustomerWindow::chosenCustomerReachesTheInvoice_data()
{
    QTest::addColumn<bool>("invoiceExists");
    QTest::newRow("current invoice") << true;
    QTest::newRow("no invoice at all: a new one") << false;
}

void TestCustomerWindow::chosenCustomerReachesTheInvoice()
{
    QFETCH(bool, invoiceExists);
    ReferenceFixture f;
    f.committed({QStringLiteral("INSERT INTO CARI_KART (UNVANI, ADRES_1, SICIL_NO, DOSYA_NO) "
                                "VALUES ('ALİ VELİ', 'Çankaya', 'S-1', 'D-1')"),
                 QStringLiteral("INSERT INTO CARI_KART (UNVANI, ADRES_1, SICIL_NO, DOSYA_NO, VERGI_NO, IL, EPOSTA) "
                                "VALUES ('İPEK ŞAHİN', 'Kızılay', 'S-2', 'D-2', '10000000146', 'ANKARA', 'i@x.tr')")});
    // Without an invoice, picking must add a new header for the customer.
    if (invoiceExists)
        f.company.addHeader();
    fb::Dataset& header = f.dm.Tbl_Fatura_Ust;
    auto window = f.show<CustomerWindow>();
    // The last row is the second customer, the one with tax number, city and e-mail.
    f.dm.Tbl_Cari_Kart.last();
    const qint64 chosen = f.value(f.dm.Tbl_Cari_Kart, "ID").asInteger();

    f.click(window, "pickButton");

    QVERIFY(f.closed(window));
    // The header holds the customer's key and copied fields and is back in Browse, but nothing is
    // committed for another connection to see.
    QCOMPARE(header.recordCount(), 1);
    QCOMPARE(header.state(), fb::DatasetState::Browse);
    QCOMPARE(f.value(header, "CARI_KART_ID").asInteger(), chosen);
    QCOMPARE(f.value(header, "UNVANI").asString(), QStringLiteral("İPEK ŞAHİN"));
    QCOMPARE(f.value(header, "DOSYA_NO").asString(), QStringLiteral("D-2"));
    QCOMPARE(f.value(header, "VERGI_NO").asString(), QStringLiteral("10000000146"));
    QCOMPARE(f.value(header, "IL").asString(), QStringLiteral("ANKARA"));
    QCOMPARE(f.value(header, "EPOSTA").asString(), QStringLiteral("i@x.tr"));
    QCOMPARE(f.committedCount(QStringLiteral("SATIS_FATURASI_UST")), 0);
}

void TestCustomerWindow::newCustomerTypedThenChosenIsStoredOnClosing()
{
    ReferenceFixture f;
    f.company.addHeader();
    auto window = f.show<CustomerWindow>();
    f.click(window, "addButton");
    ui::FilterGrid* grid = f.grid(window);
    QTRY_VERIFY(f.cellEditor(grid));
    typeText(f.cellEditor(grid), QStringLiteral("ÇİĞDEM IŞIK"));
    // The key of the row just added, before anything is committed.
    const qint64 added = f.value(f.dm.Tbl_Cari_Kart, "ID").asInteger();

    f.click(window, "pickButton");

    QVERIFY(f.closed(window));
    QCOMPARE(f.value(f.dm.Tbl_Fatura_Ust, "CARI_KART_ID").asInteger(), added);
    // The new customer is stored only in the open transaction; it becomes visible to another
    // connection after commitRetaining.
    QCOMPARE(f.committedCount(QStringLiteral("CARI_KART")), 0);
    f.dm.Transaction.commitRetaining();
    SecondConnection other(f.company.file());
    QCOMPARE(other.scalar(QStringLiteral("SELECT UNVANI FROM CARI_KART")), QStringLiteral("ÇİĞDEM IŞIK"));
}

void TestCustomerWindow::cancelUndoesAnUncommittedInvoice()
{
    ReferenceFixture f;
    f.company.addHeader();
    // The first header is committed, the second is not, so İptal must undo only the second.
    f.dm.Transaction.commitRetaining();
    f.company.addHeader();
    SecondConnection before(f.company.file());
    auto window = f.show<CustomerWindow>();

    f.click(window, "cancelButton");

    QVERIFY(f.closed(window));
    SecondConnection other(f.company.file());
    QCOMPARE(other.count(QStringLiteral("SATIS_FATURASI_UST")), 1);
    f.dm.Tbl_Fatura_Ust.fullRefresh();
    QCOMPARE(f.dm.Tbl_Fatura_Ust.recordCount(), 1);
}

void TestCustomerWindow::functionKeysWorkFromTheGridCell()
{
    ReferenceFixture f;
    auto window = f.show<CustomerWindow>();
    ui::FilterGrid* grid = f.grid(window);
    // Once shown, focus is on the grid or its open cell editor.
    QTRY_VERIFY(grid->view()->hasFocus() || f.cellEditor(grid));

    // Shift+F7 adds a customer, F8 asks before deleting and is answered No, and Ctrl+F2 closes the
    // window and stores the typed name.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7, Qt::ShiftModifier);
    QCOMPARE(f.dm.Tbl_Cari_Kart.recordCount(), 1);
    QTRY_VERIFY(f.cellEditor(grid));
    typeText(f.cellEditor(grid), QStringLiteral("Ümit"));
    f.messages.answer(false);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
    QCOMPARE(f.messages.messages(), QList<Message>{kDeleteQuestion});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2, Qt::ControlModifier);

    QVERIFY(f.closed(window));
    SecondConnection other(f.company.file());
    QCOMPARE(other.scalar(QStringLiteral("SELECT UNVANI FROM CARI_KART")), QStringLiteral("Ümit"));
}

void TestCustomerWindow::eachKeyRunsItsCommandOnce_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focus"); // where the focus is when the key is pressed
    QTest::addColumn<int>("customersLeft");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("closes");

    // F7 and F8 are tried from each of four focus positions; with two customers, adding once
    // leaves 3 and deleting once, after one question, leaves 1.
    for (const char* focus : {"cell editor", "filter row", "grid", "button"}) {
        QTest::addRow("F7 from the %s", focus) << int(Qt::Key_F7) << focus << 3 << 0 << false;
        QTest::addRow("F8 from the %s", focus) << int(Qt::Key_F8) << focus << 1 << 1 << false;
    }
    // F2 and F3 close the window and leave both customers.
    QTest::newRow("F2 from the cell editor") << int(Qt::Key_F2) << "cell editor" << 2 << 0 << true;
    QTest::newRow("F3 from the filter row") << int(Qt::Key_F3) << "filter row" << 2 << 0 << true;
}

void TestCustomerWindow::eachKeyRunsItsCommandOnce()
{
    QFETCH(int, key);
    QFETCH(QString, focus);
    QFETCH(int, customersLeft);
    QFETCH(int, questions);
    QFETCH(bool, closes);
    ReferenceFixture f;
    f.committed({QStringLiteral("INSERT INTO CARI_KART (UNVANI) VALUES ('A')"),
                 QStringLiteral("INSERT INTO CARI_KART (UNVANI) VALUES ('B')")});
    auto window = f.show<CustomerWindow>();
    ui::FilterGrid* grid = f.grid(window);
    QTRY_VERIFY(f.cellEditor(grid));
    if (focus == QLatin1String("cell editor"))
        f.cellEditor(grid)->setFocus();
    else if (focus == QLatin1String("filter row"))
        grid->header()->activate(grid->datasetModel()->columnOfField(QStringLiteral("ADRES_1")));
    else if (focus == QLatin1String("grid"))
        grid->view()->setFocus(); // the cell editor opens again only once events run
    else
        window->findChild<QWidget*>(QStringLiteral("pickButton"))->setFocus();
    // Two Yes answers are queued, so a command run twice would ask twice and delete a second row,
    // which the counts below catch.
    f.messages.answer(true);
    f.messages.answer(true);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));

    QCOMPARE(f.messages.messages().size(), questions);
    // A window that should stay open is checked for its row count and then closed by the test.
    QCOMPARE(f.closed(window), closes);
    if (!closes) {
        QCOMPARE(f.dm.Tbl_Cari_Kart.recordCount(), customersLeft);
        window->close();
    }
}

// openCustomerWindow blocks until the window closes, so a 20 ms timer finds the active modal
// widget, checks that it is customerWindow with the expected title, and cancels it to let the call
// return.
void TestCustomerWindow::opensModally()
{
    ReferenceFixture f;
    QWidget main;
    main.show();
    bool wasModal = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        if (auto* window = qobject_cast<CustomerWindow*>(QApplication::activeModalWidget())) {
            wasModal = window == customerWindow && window->windowTitle() == QStringLiteral("Müşteri Tanımları");
            window->cancelAndClose();
        }
    });
    poll.start(20);

    openCustomerWindow(&main);

    QVERIFY(wasModal);
    // Once closed, the shared customerWindow pointer is cleared and Tbl_Cari_Kart is closed.
    QCOMPARE(customerWindow, nullptr);
    QVERIFY(!f.dm.Tbl_Cari_Kart.isActive());
}

QTEST_MAIN(TestCustomerWindow)
#include "tst_customer_window.moc"
