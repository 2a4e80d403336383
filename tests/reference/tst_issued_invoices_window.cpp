/*
 * Tests IssuedInvoicesWindow, which lists sales invoice headers with customer names and
 * database-computed totals in an IndexFilterGrid. kInvoices seeds two customers and three invoices
 * of one line each. The cases check that the header filter row narrows the shown rows and that the
 * footer sums follow only the shown rows. They also check that the row focused when the window
 * closes becomes current in Tbl_Fatura_Ust, that Tbl_Fatura_Alt follows it, and that the dataset
 * ends unfiltered. The helpers read the grid through its view model, so they see rows as shown
 * after filtering.
 */
#include "reference_fixture.h"

#include "reference/issued_invoices_window.h"
#include "ui/filter_header.h"
#include "ui/index_filter_grid.h"
#include "ui/list_table_view.h"

namespace {

// Three invoices of two customers, with totals the database computes from the lines.
const QStringList kInvoices{
    QStringLiteral("INSERT INTO CARI_KART (ID, UNVANI) VALUES (1, 'ALİ IŞIK')"),
    QStringLiteral("INSERT INTO CARI_KART (ID, UNVANI) VALUES (2, 'AYŞE YILMAZ')"),
    QStringLiteral("INSERT INTO SATIS_FATURASI_UST (ID, CARI_KART_ID, EVRAK_NO) VALUES (1, 1, '1')"),
    QStringLiteral("INSERT INTO SATIS_FATURASI_UST (ID, CARI_KART_ID, EVRAK_NO) VALUES (2, 2, '2')"),
    QStringLiteral("INSERT INTO SATIS_FATURASI_UST (ID, CARI_KART_ID, EVRAK_NO) VALUES (3, 1, '3')"),
    QStringLiteral(
        "INSERT INTO SATIS_FATURASI_ALT (FATURA_ID, MIKTAR, BIRIM_FIYAT, KDV_ORANI) VALUES (1, 1, 1000, 20)"),
    QStringLiteral(
        "INSERT INTO SATIS_FATURASI_ALT (FATURA_ID, MIKTAR, BIRIM_FIYAT, KDV_ORANI) VALUES (2, 2, 12.5, 10)"),
    QStringLiteral(
        "INSERT INTO SATIS_FATURASI_ALT (FATURA_ID, MIKTAR, BIRIM_FIYAT, KDV_ORANI) VALUES (3, 3, 33.33, 20)"),
    QStringLiteral("ALTER SEQUENCE GEN_SATIS_FATURASI_UST_ID RESTART WITH 3"),
};

// Takes the first IndexFilterGrid under the window, or null if there is none; each window here has
// one list grid.
ui::IndexFilterGrid* listGrid(QWidget* window)
{
    return window->findChild<ui::IndexFilterGrid*>();
}

// Looks up the EVRAK_NO column by field name rather than a fixed index. The rows are read from the
// view's model, so only the rows the filter lets through appear, in display order.
QStringList shownInvoiceNumbers(const ui::IndexFilterGrid* grid)
{
    const QAbstractItemModel* model = grid->view()->model();
    const int column = grid->listModel()->columnIndex().columnOfField(QStringLiteral("EVRAK_NO"));
    QStringList numbers;
    for (int row = 0; row < model->rowCount(); ++row)
        numbers << model->index(row, column).data().toString();
    return numbers;
}

} // namespace

class TestIssuedInvoicesWindow : public QObject {
    Q_OBJECT

private slots:
    void footerSumsAreThoseOfTheShownRows_data();
    void footerSumsAreThoseOfTheShownRows();
    void invoiceFocusedUnderAFilterBecomesTheMainWindows();
    void doubleClickClosesOnThatRow();
    void listsInvoicesInTheOrderTheyWereCreated();
    void emptyListSaysSoAndCloses();
};

// Traces: invoice 1 is 1×1000 plus 20% KDV, which is 200. Invoice 2 is 2×12.5 = 25 plus 2.50.
// Invoice 3 is 3×33.33 = 99.99 plus 19.998. The sums are 1.124,99, then 222,50 after rounding,
// then 1.347,49. Invoices 1 and 3 alone give 1.099,99, 220,00 and 1.319,99. "ali i" upper-cases to
// "ALİ İ", which no name contains, so the footer falls to 0,00.
void TestIssuedInvoicesWindow::footerSumsAreThoseOfTheShownRows_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QStringList>("sums");
    QTest::newRow("no filter") << "" << QStringList{"1", "2", "3"} << QStringList{"1.124,99", "222,50", "1.347,49"};
    QTest::newRow("one customer, typed in lower case")
        << "ali ı" << QStringList{"1", "3"} << QStringList{"1.099,99", "220,00", "1.319,99"};
    QTest::newRow("dotted i is not dotless ı") << "ali i" << QStringList() << QStringList{"0,00", "0,00", "0,00"};
}

void TestIssuedInvoicesWindow::footerSumsAreThoseOfTheShownRows()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, numbers);
    QFETCH(QStringList, sums);
    ReferenceFixture f;
    f.committed(kInvoices);
    auto window = f.show<IssuedInvoicesWindow>();
    ui::IndexFilterGrid* grid = listGrid(window);
    // The click lands in the lower part of header section 4, where the filter cell sits. The next
    // lines expect focus in the UNVANI filter cell.
    QTest::mouseClick(grid->header()->viewport(), Qt::LeftButton, {},
                      QPoint(grid->header()->sectionViewportPosition(4) + 5, grid->header()->height() - 5));
    QWidget* cell = grid->filterCell(QStringLiteral("UNVANI"));
    // QTRY waits for focus to arrive. It may land on an editor inside the cell rather than the
    // cell itself.
    QTRY_VERIFY(cell->hasFocus() || cell->isAncestorOf(QApplication::focusWidget()));

    typeText(QApplication::focusWidget(), filter);

    QCOMPARE(shownInvoiceNumbers(grid), numbers);
    const QStringList footer{grid->footerText(QStringLiteral("ARA_TOPLAM")),
                             grid->footerText(QStringLiteral("KDV_TOPLAM")),
                             grid->footerText(QStringLiteral("GENEL_TOPLAM"))};
    QCOMPARE(footer, sums);
    window->close();
}

// Filtering UNVANI leaves that column's drop-down list complete, while EVRAK_NO's list shrinks to
// the shown rows. Filtering the grid alone does not move Tbl_Fatura_Ust, which is still on ID 1.
void TestIssuedInvoicesWindow::invoiceFocusedUnderAFilterBecomesTheMainWindows()
{
    ReferenceFixture f;
    f.committed(kInvoices);
    auto window = f.show<IssuedInvoicesWindow>();
    ui::IndexFilterGrid* grid = listGrid(window);
    QCOMPARE(grid->dropDownValues(QStringLiteral("UNVANI")), (QStringList{"ALİ IŞIK", "AYŞE YILMAZ"}));
    grid->setFilterText(QStringLiteral("UNVANI"), QStringLiteral("ALİ IŞIK"), true);
    QCOMPARE(shownInvoiceNumbers(grid), (QStringList{"1", "3"}));
    QCOMPARE(grid->dropDownValues(QStringLiteral("EVRAK_NO")), (QStringList{"1", "3"}));
    QCOMPARE(grid->dropDownValues(QStringLiteral("UNVANI")), (QStringList{"ALİ IŞIK", "AYŞE YILMAZ"}));
    QCOMPARE(f.value(f.dm.Tbl_Fatura_Ust, "ID").asInteger(), 1);

    // In the filtered view, row 1 is invoice 3. Closing on it makes ID 3 current among all three
    // unfiltered headers, and the lines dataset follows with its single line of invoice 3.
    grid->view()->setCurrentIndex(grid->view()->model()->index(1, 4));
    f.click(window, "closeButton");

    QVERIFY(f.closed(window));
    QVERIFY(!f.dm.Tbl_Fatura_Ust.isFiltered());
    QCOMPARE(f.dm.Tbl_Fatura_Ust.recordCount(), 3);
    QCOMPARE(f.value(f.dm.Tbl_Fatura_Ust, "ID").asInteger(), 3);
    QCOMPARE(f.dm.Tbl_Fatura_Alt.recordCount(), 1);
    QCOMPARE(f.value(f.dm.Tbl_Fatura_Alt, "FATURA_ID").asInteger(), 3);
}

// The single click first makes row 1 current, which unfiltered is invoice 2. The double click on
// the same cell then closes the window with ID 2 current.
void TestIssuedInvoicesWindow::doubleClickClosesOnThatRow()
{
    ReferenceFixture f;
    f.committed(kInvoices);
    auto window = f.show<IssuedInvoicesWindow>();
    ui::ListTableView* view = listGrid(window)->view();
    const QPoint cell = view->visualRect(view->model()->index(1, 2)).center();

    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell);

    QVERIFY(f.closed(window));
    QCOMPARE(f.value(f.dm.Tbl_Fatura_Ust, "ID").asInteger(), 2);
}

// The new header is inserted before the first one in the dataset, yet the list shows it last
// because rows are ordered by key. The current row is whichever record moveTo(2) landed on, found
// by its key and selected.
void TestIssuedInvoicesWindow::listsInvoicesInTheOrderTheyWereCreated()
{
    ReferenceFixture f;
    f.committed(kInvoices);
    fb::Dataset& headers = f.dm.Tbl_Fatura_Ust;
    headers.first();
    headers.insert(); // before the current one, as "Fatura Ekle" starts a new invoice
    headers.post();
    const qint64 added = f.value(headers, "ID").asInteger();
    headers.moveTo(2);
    const qint64 current = f.value(headers, "ID").asInteger();

    auto window = f.show<IssuedInvoicesWindow>();

    ui::ListTableView* view = listGrid(window)->view();
    QList<qint64> keys;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        keys << view->model()->index(row, 0).data().toLongLong();
    QCOMPARE(keys, (QList<qint64>{1, 2, 3, added}));
    QCOMPARE(view->currentIndex().row(), int(keys.indexOf(current)));
    QVERIFY(view->selectionModel()->isRowSelected(view->currentIndex().row(), {}));
    window->close();
}

// With no invoices, the grid shows its filter note, the footer reads 0,00, and closeButton still
// closes the window.
void TestIssuedInvoicesWindow::emptyListSaysSoAndCloses()
{
    ReferenceFixture f;
    auto window = f.show<IssuedInvoicesWindow>();
    ui::IndexFilterGrid* grid = listGrid(window);
    QCOMPARE(grid->view()->model()->rowCount(), 0);
    QVERIFY(grid->showsFilterNote());
    QCOMPARE(grid->footerText(QStringLiteral("GENEL_TOPLAM")), QStringLiteral("0,00"));

    f.click(window, "closeButton");

    QVERIFY(f.closed(window));
}

QTEST_MAIN(TestIssuedInvoicesWindow)
#include "tst_issued_invoices_window.moc"
