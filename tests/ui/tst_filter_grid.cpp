/*
 * Tests the filtering grid over a customer dataset. Turkish-aware substring matching is checked on
 * its own and against Turkish-locale uppercasing. Typing into a header filter cell narrows the
 * dataset itself on each keystroke, and the dropdown lists, whole-value filters, the filter-row
 * note, Enter navigation, key ordering and the empty-grid note are all exercised. Each GUI test
 * builds a CustomerGrid. Its constructor commits rows through a second connection before opening
 * the dataset, then shows the grid and waits for it to become active, so the focus checks have a
 * live window.
 */
#include "support/company_fixture.h"
#include "support/scripted_message_service.h"
#include "support/second_connection.h"
#include "support/typing.h"
#include "ui/filter_grid.h"
#include "ui/filter_header.h"
#include "ui/filter_table_view.h"
#include "ui/text_match.h"

#include <QLineEdit>
#include <QtTest>

using namespace ui;

namespace {

// ID is read-only and hidden, so the visible cells start at UNVANI. shownNames reads model column
// 1, the second entry here.
QList<GridColumn> customerColumns()
{
    return {
        GridColumn(QStringLiteral("ID"), QString()).readOnly().hidden(),
        GridColumn(QStringLiteral("UNVANI"), QStringLiteral("Müşteri Adı/Ünvanı")),
        GridColumn(QStringLiteral("ADRES_1"), QStringLiteral("Adres")),
        GridColumn(QStringLiteral("SICIL_NO"), QStringLiteral("Sicil No")),
    };
}

// A shown grid over the customers, stored in this order.
struct CustomerGrid {
    // Built first, so any message raised while the rest of the fixture is built goes to the
    // scripted service and not to a dialog.
    ScriptedMessageService messages;
    CompanyFixture company;
    // A reference into the company module, so it must follow company; members are built in
    // declaration order, and model on the next line binds to it.
    fb::Dataset& customers = company.module.Tbl_Cari_Kart;
    DatasetModel model{customers, customerColumns()};
    FilterGrid grid;

    // The rows are committed on another connection before customers.open(), so the opened dataset
    // reads them.
    explicit CustomerGrid(const QList<std::pair<QString, QString>>& rows)
    {
        SecondConnection other(company.module.Database.fileName());
        for (const auto& [name, address] : rows)
            other.execute(
                QStringLiteral("INSERT INTO CARI_KART (UNVANI, ADRES_1) VALUES ('%1', '%2')").arg(name, address));
        other.commit();
        customers.open();
        grid.setDatasetModel(&model);
        // Keeps an editor open on the current cell; editor() looks for that editor, and the Enter
        // test types into it.
        grid.setAlwaysShowEditor(true);
        grid.resize(600, 300);
        grid.show();
        // Only warns on timeout; the tests that check QApplication::focusWidget() need the window
        // active.
        if (!QTest::qWaitForWindowActive(&grid))
            qWarning("the grid did not become active");
    }

    // Reads the view's own model, so it lists only the rows the current filter lets through, in
    // the order shown.
    [[nodiscard]] QStringList shownNames() const
    {
        QStringList names;
        const QAbstractItemModel* shown = grid.view()->model();
        for (int row = 0; row < shown->rowCount(); ++row)
            names << shown->index(row, 1).data().toString();
        return names;
    }

    // Maps the view's current column through the DatasetModel, relying on the view using the
    // model's column numbers.
    [[nodiscard]] QString currentField() const { return model.gridColumn(grid.view()->currentIndex().column()).field; }

    // Returns the first visible line edit in the viewport, or nullptr when no cell editor is open.
    [[nodiscard]] QLineEdit* editor() const
    {
        for (QLineEdit* editor : grid.view()->viewport()->findChildren<QLineEdit*>())
            if (editor->isVisible())
                return editor;
        return nullptr;
    }
};

// "ali" matches the first two names, because i pairs with İ. The first and third customers share
// the address Çankaya.
const QList<std::pair<QString, QString>> kCustomers{
    {"ALİ IŞIK", "Çankaya"}, {"ALİYE KAYA", "Kızılay"}, {"İPEK ŞAHİN", "Çankaya"}};

} // namespace

class TestFilterGrid : public QObject {
    Q_OBJECT

private slots:
    void matchesTurkishLettersAnywhere_data();
    void matchesTurkishLettersAnywhere();
    void filtersTheDatasetOnEveryChange();
    void valueChosenFromTheListMatchesAsAWhole_data();
    void valueChosenFromTheListMatchesAsAWhole();
    void filterRowShowsItsNoteUntilClicked();
    void enterWalksTheCellsIntoTheNextRow();
    void rowsStayInKeyOrderAsRecordsComeAndGo();
    void emptyGridSaysSo();
};

// Turkish pairs i with İ and ı with I, so "isp" misses ISPARTA while "ısp" finds it. ß uppercases
// to SS, so "SS" is found in Straße and "SSA" in ßa. An empty pattern is found in any text.
void TestFilterGrid::matchesTurkishLettersAnywhere_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("found");
    // clang-format off
    QTest::newRow("i finds İ") << "İSTANBUL" << "ist" << true;
    QTest::newRow("ı finds I") << "ISPARTA" << "ısp" << true;
    QTest::newRow("i does not find I") << "ISPARTA" << "isp" << false;
    QTest::newRow("I does not find i") << "istanbul" << "Ist" << false;
    QTest::newRow("anywhere in the text") << "Mehmet Ali Işık" << "ali ı" << true;
    QTest::newRow("other Turkish letters") << "çağrı şükrü öğün" << "ÇAĞRI ŞÜKRÜ ÖĞÜN" << true;
    QTest::newRow("a letter that grows") << "Straße" << "SS" << true;
    QTest::newRow("after a letter that grows") << "ßa" << "SSA" << true;
    QTest::newRow("longer than the text") << "AL" << "ALİ" << false;
    QTest::newRow("nothing typed") << "ALİ" << "" << true;
    // clang-format on
}

void TestFilterGrid::matchesTurkishLettersAnywhere()
{
    QFETCH(QString, text);
    QFETCH(QString, typed);
    QFETCH(bool, found);
    // The second comparison ties each expected result to what Turkish-locale uppercasing of both
    // strings plus a plain substring search gives. TextMatch is therefore held to that rule on
    // every row.
    QCOMPARE(TextMatch(typed).foundIn(text), found);
    QCOMPARE(QLocale(QLocale::Turkish).toUpper(text).contains(QLocale(QLocale::Turkish).toUpper(typed)), found);
}

// Trace for "ali ı": "a" keeps all 3 names (ŞAHİN has an A), "al" and "ali" keep 2, and "ali "
// keeps 1, since only ALİ IŞIK has a space after ALİ. "ali ı" still keeps that 1.
void TestFilterGrid::filtersTheDatasetOnEveryChange()
{
    CustomerGrid f(kCustomers);
    QWidget* cell = f.grid.filterCell(QStringLiteral("UNVANI"));
    f.grid.header()->activate(f.model.columnOfField(QStringLiteral("UNVANI")));
    QTRY_VERIFY(cell->isAncestorOf(QApplication::focusWidget()));
    QList<int> seen;

    for (const QChar c : QStringLiteral("ali ı")) {
        typeText(QApplication::focusWidget(), QString(c));
        seen << f.shownNames().size();
        // The dataset's own record count equals the shown rows, so the filter is applied to the
        // dataset and not only to the view.
        QCOMPARE(f.customers.recordCount(), seen.last());
    }

    QCOMPARE(seen, (QList<int>{3, 2, 2, 1, 1}));
    QCOMPARE(f.shownNames(), QStringList{"ALİ IŞIK"});
    // The address list holds only the filtered customer's address, so Kızılay is gone. The name
    // list still holds all three names, so a column's own filter is left out of its own list.
    QCOMPARE(f.grid.dropDownValues(QStringLiteral("ADRES_1")), QStringList{"Çankaya"});
    QCOMPARE(f.grid.dropDownValues(QStringLiteral("UNVANI")), (QStringList{"ALİ IŞIK", "ALİYE KAYA", "İPEK ŞAHİN"}));
    // Building the dropdown lists leaves the filtered rows as they were.
    QCOMPARE(f.shownNames(), QStringList{"ALİ IŞIK"});
    f.grid.clearFilter();
    QVERIFY(!f.customers.isFiltered());
    QCOMPARE(f.customers.recordCount(), 3);
    QCOMPARE(f.grid.filterText(QStringLiteral("UNVANI")), QString());
}

// Typed, "ali" matches inside two names. Chosen from the list, it must equal a whole name, and no
// name is just ali.
void TestFilterGrid::valueChosenFromTheListMatchesAsAWhole_data()
{
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("typed") << false << QStringList{"ALİ IŞIK", "ALİYE KAYA"};
    QTest::newRow("chosen") << true << QStringList();
}

void TestFilterGrid::valueChosenFromTheListMatchesAsAWhole()
{
    QFETCH(bool, whole);
    QFETCH(QStringList, names);
    CustomerGrid f(kCustomers);

    f.grid.setFilterText(QStringLiteral("UNVANI"), QStringLiteral("ali"), whole);

    QCOMPARE(f.shownNames(), names);
}

// The note shows while no filter cell has focus. The click lands 5 px inside the left edge of the
// ADRES_1 section and 5 px above the header's bottom edge. That focuses ADRES_1's filter cell and
// hides the note, and moving focus back to the view brings the note back.
void TestFilterGrid::filterRowShowsItsNoteUntilClicked()
{
    CustomerGrid f(kCustomers);
    FilterHeader* header = f.grid.header();
    QVERIFY(f.grid.showsFilterNote());
    QCOMPARE(FilterHeader::note(), QStringLiteral("Filtreleme ve arama için burayı tıklayın"));
    const int address = f.model.columnOfField(QStringLiteral("ADRES_1"));
    f.grid.focusField(QStringLiteral("UNVANI"));
    QTRY_VERIFY(f.editor());

    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(address) + 5, header->height() - 5));
    QTest::qWait(50); // the rows' editor, closed on leaving, must not take the focus back

    QVERIFY(!f.grid.showsFilterNote());
    QVERIFY(f.grid.filterCell(QStringLiteral("ADRES_1"))->isAncestorOf(QApplication::focusWidget()));
    f.grid.view()->setFocus();
    QTRY_VERIFY(f.grid.showsFilterNote());
}

// Enter walks from UNVANI through ADRES_1 and SICIL_NO, skipping the hidden ID, then wraps to
// UNVANI of the next record. Typing Ç there and pressing Enter stores it in record 1 and moves on
// to ADRES_1.
void TestFilterGrid::enterWalksTheCellsIntoTheNextRow()
{
    CustomerGrid f(kCustomers);
    f.customers.first();
    f.grid.focusField(QStringLiteral("UNVANI"));
    QTRY_VERIFY(f.editor());
    QStringList walked;

    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        walked << QStringLiteral("%1 %2").arg(f.customers.currentRow()).arg(f.currentField());
    }
    QTRY_VERIFY(f.editor());
    typeText(f.editor(), QStringLiteral("Ç"));
    QTest::keyClick(f.editor(), Qt::Key_Return);

    QCOMPARE(walked, (QStringList{"0 ADRES_1", "0 SICIL_NO", "1 UNVANI"}));
    QCOMPARE(f.customers.value(1, f.customers.fieldIndex(QStringLiteral("UNVANI"))).asString(), QStringLiteral("Ç"));
    QCOMPARE(f.currentField(), QStringLiteral("ADRES_1"));
}

// The record is inserted before the first in the dataset, yet the view shows it last, at row 3.
// Removing dataset row 2 drops ALİYE KAYA, which shows the posted record stays at dataset row 0
// while the view keeps key order.
void TestFilterGrid::rowsStayInKeyOrderAsRecordsComeAndGo()
{
    CustomerGrid f(kCustomers);
    f.customers.first();
    f.customers.insert(); // before the first record, with the highest key
    QCOMPARE(f.grid.view()->currentIndex().row(), 3);
    QCOMPARE(f.currentField(), QStringLiteral("UNVANI"));
    f.customers.fieldByName(QStringLiteral("UNVANI")).setString(QStringLiteral("YENİ"));
    f.customers.post();
    QCOMPARE(f.shownNames(), (QStringList{"ALİ IŞIK", "ALİYE KAYA", "İPEK ŞAHİN", "YENİ"}));

    f.customers.moveTo(2);
    f.customers.remove();

    QCOMPARE(f.shownNames(), (QStringList{"ALİ IŞIK", "İPEK ŞAHİN", "YENİ"}));
    // After the removal, the view's current row must show the dataset's current record.
    const int row = f.grid.view()->currentIndex().row();
    QCOMPARE(f.grid.view()->model()->index(row, 1).data().toString(),
             f.customers.fieldByName(QStringLiteral("UNVANI")).asString());
}

// With no rows, the viewport is grabbed and the note rectangle is scanned until any pixel differs
// from the Base colour. That proves something was painted there.
void TestFilterGrid::emptyGridSaysSo()
{
    CustomerGrid f({});
    const FilterTableView* view = f.grid.view();
    const QImage image = view->viewport()->grab().toImage();
    const QColor background = view->palette().color(QPalette::Base);

    const QRect note = view->emptyNoteRect();
    bool drawn = false;
    for (int y = note.top(); y <= note.bottom() && !drawn; ++y)
        for (int x = note.left(); x <= note.right() && !drawn; ++x)
            drawn = image.pixelColor(x, y) != background;
    QVERIFY(drawn);
}

QTEST_MAIN(TestFilterGrid)
#include "tst_filter_grid.moc"
