/*
 * Tests ServiceItemWindow, which lists STOK_KARTI rows through Tbl_Stok_Kart and turns each pick
 * into a line of the current invoice in Tbl_Fatura_Alt. Cases seed kItems and a header, move the
 * item cursor, and click pickButton. They check the lines in pick order and that picks are posted
 * but not committed, so cancelButton removes them. They also check that an added item is stored
 * with its fields null, that delete on an empty list warns, that the filter is cleared on close,
 * and that prices show four decimals.
 */
#include "reference_fixture.h"

#include "reference/service_item_window.h"

using ui::Message;
using ui::MessageButtons;
using ui::MessageIcon;

namespace {

// Compared whole against the recorded message: text, caption, Warning icon and Ok button must all
// match.
const Message kNothingToDelete{QStringLiteral("Silinecek kayıt bulunamadı !"), QStringLiteral("Uyarı"),
                               MessageIcon::Warning, MessageButtons::Ok};

const QStringList kItems{
    QStringLiteral(
        "INSERT INTO STOK_KARTI (STOK_KODU, STOK_ADI, BIRIM_FIYAT, KDV) VALUES ('520.010', 'Muayene', 150, 10)"),
    QStringLiteral("INSERT INTO STOK_KARTI (STOK_KODU, STOK_ADI, BIRIM_FIYAT, KDV) "
                   "VALUES ('530.020', 'Fizik tedavi', 1234.5, 20)"),
    QStringLiteral(
        "INSERT INTO STOK_KARTI (STOK_KODU, STOK_ADI, BIRIM_FIYAT, KDV) VALUES ('540.030', 'Röntgen', 80, 10)"),
};

// The lines of the current invoice as "code name price vat", in the order shown.
QStringList invoiceLines(fb::Dataset& lines)
{
    // Reads each row by position and field name. Decimals come back with a dot, such as
    // "1234.5000" and "20.00".
    QStringList shown;
    for (int row = 0; row < lines.recordCount(); ++row)
        shown << QStringLiteral("%1 %2 %3 %4")
                     .arg(lines.value(row, lines.fieldIndex(QStringLiteral("STOK_KODU"))).asString(),
                          lines.value(row, lines.fieldIndex(QStringLiteral("STOK_ADI"))).asString(),
                          lines.value(row, lines.fieldIndex(QStringLiteral("BIRIM_FIYAT"))).asString(),
                          lines.value(row, lines.fieldIndex(QStringLiteral("KDV_ORANI"))).asString());
    return shown;
}

} // namespace

class TestServiceItemWindow : public QObject {
    Q_OBJECT

private slots:
    void chosenItemsBecomeLinesInOrder_data();
    void chosenItemsBecomeLinesInOrder();
    void cancelRemovesTheAddedLines();
    void addedItemHoldsOnlyItsKey();
    void deleteOnAnEmptyListWarns();
    void filterEndsWithTheWindow_data();
    void filterEndsWithTheWindow();
    void pricesShowWithFourDecimals();
};

// Picking items 1, 0, 2 gives lines in that pick order, not list order. Picking the same item
// twice adds two separate lines.
void TestServiceItemWindow::chosenItemsBecomeLinesInOrder_data()
{
    QTest::addColumn<QList<int>>("chosen");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("three items") << QList<int>{1, 0, 2}
                                 << QStringList{"530.020 Fizik tedavi 1234.5000 20.00",
                                                "520.010 Muayene 150.0000 10.00", "540.030 Röntgen 80.0000 10.00"};
    QTest::newRow("one item twice") << QList<int>{0, 0}
                                    << QStringList{"520.010 Muayene 150.0000 10.00", "520.010 Muayene 150.0000 10.00"};
}

void TestServiceItemWindow::chosenItemsBecomeLinesInOrder()
{
    QFETCH(QList<int>, chosen);
    QFETCH(QStringList, lines);
    ReferenceFixture f;
    f.committed(kItems);
    const qint64 invoice = f.company.addHeader();
    auto window = f.show<ServiceItemWindow>();

    for (const int item : chosen) {
        f.dm.Tbl_Stok_Kart.moveTo(item);
        f.click(window, "pickButton");
        QVERIFY(window->isVisible());
    }

    QCOMPARE(invoiceLines(f.dm.Tbl_Fatura_Alt), lines);
    // The reread shows the same lines, so they were posted. The other connection still counts
    // none, so they are not committed.
    f.dm.Tbl_Fatura_Alt.fullRefresh();
    QCOMPARE(invoiceLines(f.dm.Tbl_Fatura_Alt), lines);
    SecondConnection other(f.company.file());
    QCOMPARE(other.count(QStringLiteral("SATIS_FATURASI_ALT")), 0);
    // The header stays the same invoice, and its GENEL_TOPLAM rises above zero from the picked
    // lines.
    QCOMPARE(f.value(f.dm.Tbl_Fatura_Ust, "ID").asInteger(), invoice);
    QVERIFY(f.value(f.dm.Tbl_Fatura_Ust, "GENEL_TOPLAM").asDecimal() > core::Decimal());
    window->close();
}

// The header is committed first, so only the two picked lines are pending when cancelButton is
// clicked. Unlike Tbl_Tani in the diagnosis window, Tbl_Stok_Kart stays active after closing.
void TestServiceItemWindow::cancelRemovesTheAddedLines()
{
    ReferenceFixture f;
    f.committed(kItems);
    f.company.addHeader();
    f.dm.Transaction.commitRetaining();
    auto window = f.show<ServiceItemWindow>();
    f.click(window, "pickButton");
    f.click(window, "pickButton");

    f.click(window, "cancelButton");

    QVERIFY(f.closed(window));
    QCOMPARE(f.dm.Tbl_Fatura_Alt.recordCount(), 2); // until the lines are read again
    f.dm.Tbl_Fatura_Alt.fullRefresh();
    QCOMPARE(f.dm.Tbl_Fatura_Alt.recordCount(), 0);
    QVERIFY(f.dm.Tbl_Stok_Kart.isActive());
}

void TestServiceItemWindow::addedItemHoldsOnlyItsKey()
{
    ReferenceFixture f;
    auto window = f.show<ServiceItemWindow>();
    f.click(window, "addButton");
    ui::FilterGrid* grid = f.grid(window);
    // After addButton, the grid's current cell is in the STOK_KODU column of the new row.
    QCOMPARE(grid->datasetModel()->gridColumn(grid->view()->currentIndex().column()).field,
             QStringLiteral("STOK_KODU"));

    f.click(window, "okButton");

    QVERIFY(f.closed(window));
    SecondConnection other(f.company.file());
    // okButton commits the empty new row: its code, name, unit, KDV and price are all null.
    QCOMPARE(other.scalar(QStringLiteral("SELECT COUNT(*) FROM STOK_KARTI WHERE COALESCE(STOK_KODU, STOK_ADI, BIRIM) "
                                         "IS NULL AND KDV IS NULL AND BIRIM_FIYAT IS NULL")),
             QStringLiteral("1"));
}

void TestServiceItemWindow::deleteOnAnEmptyListWarns()
{
    ReferenceFixture f;
    auto window = f.show<ServiceItemWindow>();

    f.click(window, "deleteButton");

    QCOMPARE(f.messages.messages(), QList<Message>{kNothingToDelete});
    window->close();
}

void TestServiceItemWindow::filterEndsWithTheWindow_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Tamam") << "okButton";
    QTest::newRow("İptal") << "cancelButton";
}

void TestServiceItemWindow::filterEndsWithTheWindow()
{
    QFETCH(QString, button);
    ReferenceFixture f;
    f.committed(kItems);
    auto window = f.show<ServiceItemWindow>();
    // "RÖN" matches only "Röntgen" regardless of case, and the filter acts on the dataset itself,
    // so its record count drops to 1.
    f.grid(window)->setFilterText(QStringLiteral("STOK_ADI"), QStringLiteral("RÖN"));
    QCOMPARE(f.dm.Tbl_Stok_Kart.recordCount(), 1);

    f.click(window, qPrintable(button));

    QVERIFY(f.closed(window));
    // Either button clears the filter, restoring all three items and leaving the dataset active.
    QVERIFY(!f.dm.Tbl_Stok_Kart.isFiltered());
    QCOMPARE(f.dm.Tbl_Stok_Kart.recordCount(), 3);
    QVERIFY(f.dm.Tbl_Stok_Kart.isActive());
}

void TestServiceItemWindow::pricesShowWithFourDecimals()
{
    ReferenceFixture f;
    f.committed(kItems);
    auto window = f.show<ServiceItemWindow>();
    const ui::FilterGrid* grid = f.grid(window);
    const int price = grid->datasetModel()->columnOfField(QStringLiteral("BIRIM_FIYAT"));

    // Row 1 holds 1234.5, shown as "1.234,5000 " with a trailing space. The edit role returns the
    // same text.
    QCOMPARE(grid->view()->model()->index(1, price).data().toString(), QStringLiteral("1.234,5000 "));
    QCOMPARE(grid->view()->model()->index(1, price).data(Qt::EditRole).toString(), QStringLiteral("1.234,5000 "));
    window->close();
}

QTEST_MAIN(TestServiceItemWindow)
#include "tst_service_item_window.moc"
