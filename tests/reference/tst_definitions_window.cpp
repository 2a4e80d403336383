/*
 * Tests DefinitionsWindow against a fresh ReferenceFixture per case. Each case may commit a
 * TANIMLAR row, shows the window, and types into its BoundLineEdit rows found by object name. It
 * then clicks okButton or cancelButton and checks the values twice: through the fixture's data
 * module, and through a SecondConnection on the same database file, so a value only counts as
 * stored once it is committed. The number case also runs newInvoice to check that the value set
 * here is the one the next header takes.
 */
#include "reference_fixture.h"

#include "reference/definitions_window.h"
#include "ui/bound_line_edit.h"
#include "ui/property_grid.h"

namespace {

// Finds row n by its object name "definitionRow<n>"; findChild gives null when no such child
// exists. In these tests row 1 edits SERI and row 2 edits FATURA_NO.
ui::BoundLineEdit* row(QWidget* window, int number)
{
    return window->findChild<ui::BoundLineEdit*>(QStringLiteral("definitionRow%1").arg(number));
}

// What the main window's "Fatura Ekle" does to the data: a new header stored at once,
// numbered by the database, then the fixed definitions record read again.
void newInvoice(InvoiceDataModule& dm)
{
    dm.Tbl_Fatura_Ust.insert();
    dm.Tbl_Fatura_Ust.post();
    // Without reading TANIMLAR again, the dataset would still hold the counter from before the
    // header was stored. The check that FATURA_NO moved on to 101 depends on this refresh.
    dm.Tbl_Tanimlar.fullRefresh();
}

} // namespace

class TestDefinitionsWindow : public QObject {
    Q_OBJECT

private slots:
    void invoiceNumberSetHereNumbersTheNextInvoice_data();
    void invoiceNumberSetHereNumbersTheNextInvoice();
    void enterWalksTheRowsEachEditingItsColumn();
    void cancelLeavesTheStoredValues();
    void textThatIsNoNumberKeepsTheWindowOpen();
};

// Runs once with a committed row (FATURA_NO 7, SERI 'A') and once with TANIMLAR empty, so okButton
// must both update a record and create one.
void TestDefinitionsWindow::invoiceNumberSetHereNumbersTheNextInvoice_data()
{
    QTest::addColumn<bool>("recordExists");
    QTest::newRow("stored record") << true;
    QTest::newRow("no record yet") << false;
}

void TestDefinitionsWindow::invoiceNumberSetHereNumbersTheNextInvoice()
{
    QFETCH(bool, recordExists);
    ReferenceFixture f;
    if (recordExists)
        f.committed({QStringLiteral("INSERT INTO TANIMLAR (FATURA_NO, SERI) VALUES (7, 'A')")});
    auto window = f.show<DefinitionsWindow>();
    ui::BoundLineEdit* number = row(window, 2);
    // Focus plus selectAll makes the typed text replace the shown "7"; without them the keys would
    // be appended, giving "7100".
    number->setFocus();
    number->selectAll();
    QTest::keyClicks(number, QStringLiteral("100"));

    f.click(window, "okButton");

    QVERIFY(f.closed(window));
    // The separate connection sees "100" only if okButton committed the change, not merely posted
    // it.
    QCOMPARE(SecondConnection(f.company.file()).scalar(QStringLiteral("SELECT FATURA_NO FROM TANIMLAR")),
             QStringLiteral("100"));
    // Trace: the new header takes EVRAK_NO 100 from the counter, and the reread counter is then
    // 101.
    newInvoice(f.dm);
    QCOMPARE(f.value(f.dm.Tbl_Fatura_Ust, "EVRAK_NO").asString(), QStringLiteral("100"));
    QCOMPARE(f.value(f.dm.Tbl_Tanimlar, "FATURA_NO").asInteger(), 101);
}

// Focus starts on row 1 once the window shows. Each Return moves focus one row down, so six values
// fill rows 1 to 6 and focus stays on row 6 after the last Return. The typed list follows the
// column order of the SELECT below, so row n must edit the nth column.
void TestDefinitionsWindow::enterWalksTheRowsEachEditingItsColumn()
{
    ReferenceFixture f;
    auto window = f.show<DefinitionsWindow>();
    QTRY_COMPARE(QApplication::focusWidget(), row(window, 1));
    const QStringList typed{"B", "12", "Birinci not", "İkinci not", "Genel", "350"};

    for (const QString& text : typed) {
        typeText(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QCOMPARE(QApplication::focusWidget(), row(window, 6));
    f.click(window, "okButton");

    QVERIFY(f.closed(window));
    SecondConnection other(f.company.file());
    const fb::Row stored =
        other
            .select(
                QStringLiteral("SELECT SERI, FATURA_NO, DIP_NOT_1, DIP_NOT_2, GENEL_NOT, ISTISNA_KODU FROM TANIMLAR"))
            .front();
    QStringList columns;
    for (const fb::Value& value : stored)
        columns << value.asString();
    // The values are compared as strings, so "12" and "350" must read back unchanged from their
    // columns.
    QCOMPARE(columns, typed);
}

// SERI starts as "A" and is typed over with "Z". After cancelButton, both the dataset and the
// other connection must still read "A".
void TestDefinitionsWindow::cancelLeavesTheStoredValues()
{
    ReferenceFixture f;
    f.committed({QStringLiteral("INSERT INTO TANIMLAR (FATURA_NO, SERI) VALUES (7, 'A')")});
    auto window = f.show<DefinitionsWindow>();
    ui::BoundLineEdit* series = row(window, 1);
    QCOMPARE(series->text(), QStringLiteral("A"));
    typeText(series, QStringLiteral("Z"));

    f.click(window, "cancelButton");

    QVERIFY(f.closed(window));
    QCOMPARE(f.value(f.dm.Tbl_Tanimlar, "SERI").asString(), QStringLiteral("A"));
    QCOMPARE(SecondConnection(f.company.file()).scalar(QStringLiteral("SELECT SERI FROM TANIMLAR")),
             QStringLiteral("A"));
}

void TestDefinitionsWindow::textThatIsNoNumberKeepsTheWindowOpen()
{
    ReferenceFixture f;
    f.committed({QStringLiteral("INSERT INTO TANIMLAR (FATURA_NO, SERI) VALUES (7, 'A')")});
    auto window = f.show<DefinitionsWindow>();
    ui::BoundLineEdit* number = row(window, 2);
    number->setFocus();
    number->selectAll();
    QTest::keyClicks(number, QStringLiteral("abc"));

    f.click(window, "okButton");

    // Non-numeric text gives exactly one Error message. The window stays open with TANIMLAR still
    // in edit, and the committed row count stays at the single seeded row.
    QCOMPARE(f.messages.messages().size(), 1);
    QCOMPARE(f.messages.messages().front().icon, ui::MessageIcon::Error);
    QVERIFY(window->isVisible());
    QVERIFY(f.dm.Tbl_Tanimlar.isEditing());
    QCOMPARE(f.committedCount(QStringLiteral("TANIMLAR")), 1);
    // Ends the pending edit and closes the window before the fixture is destroyed.
    f.click(window, "cancelButton");
}

QTEST_MAIN(TestDefinitionsWindow)
#include "tst_definitions_window.moc"
