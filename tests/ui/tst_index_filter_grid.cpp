/*
 * Checks the paged list grid against the dataset grid over the same invoice headers. For each
 * filter, both must show the same keys in the same order, the same date and amount texts, and the
 * same dropdown values. It also checks that the current key is followed across pages and filters,
 * that a current record can be placed before its page loads, and that footer sums stay exact to
 * the cent at large sizes. TwoLists commits its rows through a second connection and then builds
 * both grids. The named headers are built once for all filter cases; the other tests build their
 * own.
 */
#include "support/company_fixture.h"
#include "support/scripted_message_service.h"
#include "support/second_connection.h"
#include "ui/column_index.h"
#include "ui/filter_grid.h"
#include "ui/filter_table_view.h"
#include "ui/grid_footer.h"
#include "ui/index_filter_grid.h"
#include "ui/index_list_model.h"
#include "ui/index_loader.h"
#include "ui/list_table_view.h"

#include <QSignalSpy>
#include <QtTest>

using namespace ui;

namespace {

// Shared by the dataset model and the column index, so a column number means the same field in
// both views. ID is column 0, which keys() reads.
QList<GridColumn> headerColumns()
{
    return {
        GridColumn(QStringLiteral("ID"), QString()).readOnly().hidden(),
        GridColumn(QStringLiteral("EVRAK_NO"), QStringLiteral("Sıra No")).readOnly(),
        GridColumn(QStringLiteral("TARIH"), QStringLiteral("Düzenleme Tarihi")).readOnly(),
        GridColumn(QStringLiteral("UNVANI"), QStringLiteral("Cari Ünvanı")).readOnly(),
        GridColumn(QStringLiteral("ARA_TOPLAM"), QStringLiteral("TOPLAM")).readOnly(),
        GridColumn(QStringLiteral("GENEL_TOPLAM"), QStringLiteral("GENEL TOPLAM")).readOnly(),
    };
}

// Every Turkish letter in both cases, in the names of invoice headers with no customer.
const QStringList kNames{
    "ALİ IŞIK",    "ali ışık",   "İPEK ŞAHİN", "ipek şahin", "IRMAK ÇİFTÇİ", "ırmak çiftçi",   "ÖZGÜR DOĞAN",
    "özgür doğan", "ÜMİT GÜNEŞ", "ümit güneş", "Istanbul",   "istanbul",     "ğĞüÜşŞıIiİöÖçÇ", "",
};

// Headers stored and committed with plain SQL, read both by today's dataset grid and by
// a list over a column index loaded in pages of three rows, so every page boundary lies
// between rows that one filter or another lets through.
struct TwoLists {
    ScriptedMessageService messages;
    CompanyFixture company;
    // A separate dataset on the module's transaction, opened read-only in the constructor.
    fb::Dataset headers{QStringLiteral("Headers"), company.module.Transaction};
    DatasetModel datasetModel{headers, headerColumns()};
    FilterGrid datasetGrid;
    ColumnIndex index{headerColumns(), QStringLiteral("ID")};
    IndexListModel listModel{index};
    IndexLoader loader{company.module.Database, company.module.Transaction, QStringLiteral("SATIS_FATURASI_UST"), index,
                       listModel};
    IndexFilterGrid grid;

    // setPageRows(2, 3) gives a first page of two rows and then pages of three: rows 0–1, 2–4,
    // 5–7, 8–10 and 11–13 for the fourteen named headers.
    explicit TwoLists(const QStringList& statements)
    {
        SecondConnection other(company.file());
        for (const QString& sql : statements)
            other.execute(sql);
        other.commit();
        headers.setSql(fb::DatasetSql::readOnly(QStringLiteral("SELECT * FROM SATIS_FATURASI_UST")));
        headers.open();
        datasetGrid.setDatasetModel(&datasetModel);
        grid.setListModel(&listModel);
        grid.setFooterSums({QStringLiteral("ARA_TOPLAM"), QStringLiteral("GENEL_TOPLAM")});
        loader.setPageRows(2, 3);
    }

    // The loader's pages arrive through the event loop, which QTRY_VERIFY keeps running until the
    // last page is in.
    void load()
    {
        loader.start();
        QTRY_VERIFY(loader.isFinished());
    }

    // Column 0 holds ID, so this lists the shown records' keys in row order.
    [[nodiscard]] static QList<qint64> keys(const QAbstractItemModel* model)
    {
        QList<qint64> keys;
        for (int row = 0; row < model->rowCount(); ++row)
            keys << model->index(row, 0).data().toLongLong();
        return keys;
    }
};

// Plain numbers but one, in the fourth page, that is written with a leading zero.
QString invoiceNumber(int i)
{
    // Row 9 gets "010" instead of "10", so no record has the text 10, while 010 contains both 01
    // and 10.
    return i == 9 ? QStringLiteral("010") : QString::number(i + 1);
}

// Header i gets ID 10·(i+1), so IDs run from 10 to 140. Its date falls in month 1 + i % 3 on day 1
// + i, and the empty name is stored as NULL. Only the first five headers get one line each, with
// quantity 1 and a rate of 20.
QStringList namedHeaders()
{
    const QStringList prices{"-1234567.89", "999.99", "1000", "0.5", "12345678.9"};
    QStringList statements;
    for (int i = 0; i < kNames.size(); ++i)
        statements << QStringLiteral("INSERT INTO SATIS_FATURASI_UST (ID, EVRAK_NO, TARIH, UNVANI) "
                                     "VALUES (%1, '%2', '%3', %4)")
                          .arg(QString::number(10 * (i + 1)), invoiceNumber(i),
                               QDate(2026, 1 + i % 3, 1 + i).toString(Qt::ISODate),
                               kNames[i].isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(kNames[i]));
    for (int i = 0; i < prices.size(); ++i)
        statements << QStringLiteral("INSERT INTO SATIS_FATURASI_ALT (FATURA_ID, MIKTAR, BIRIM_FIYAT, KDV_ORANI) "
                                     "VALUES (%1, 1, %2, 20)")
                          .arg(QString::number(10 * (i + 1)), prices[i]);
    return statements;
}

} // namespace

class TestIndexFilterGrid : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void filtersOverPagesShowTheRowsOfTheDatasetFilter_data();
    void filtersOverPagesShowTheRowsOfTheDatasetFilter();
    void followsTheCurrentRecordAcrossPages();
    void showsTheCurrentRecordBeforeItsPageComes();
    void footerSumsAreExactAndShownWhole();

private:
    std::unique_ptr<TwoLists> m_named; // the named headers, for the filter cases
};

// Loaded once and shared by every filter row; each row clears both filters before setting its own.
void TestIndexFilterGrid::initTestCase()
{
    m_named = std::make_unique<TwoLists>(namedHeaders());
    m_named->load();
}

void TestIndexFilterGrid::cleanupTestCase()
{
    m_named.reset();
}

// One row per Turkish letter in each case, typed. The whole-value rows must equal a full cell
// text, and "ALİ" is only part of one.
void TestIndexFilterGrid::filtersOverPagesShowTheRowsOfTheDatasetFilter_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("whole");
    const QString name = QStringLiteral("UNVANI");
    for (const QString letter : {"i", "İ", "ı", "I", "ş", "Ş", "ğ", "Ğ", "ü", "Ü", "ö", "Ö", "ç", "Ç"})
        QTest::addRow("letter %s", qPrintable(letter)) << name << letter << false;
    // clang-format off
    QTest::newRow("word in lower case")     << name << "işık"     << false;
    QTest::newRow("word in upper case")     << name << "IŞIK"     << false;
    QTest::newRow("dotless is not dotted")  << name << "ISIK"     << false;
    QTest::newRow("inside a word")          << name << "stanbul"  << false;
    QTest::newRow("chosen value")           << name << "ALİ IŞIK" << true;
    QTest::newRow("chosen part is no value") << name << "ALİ"     << true;
    QTest::newRow("date text")              << "TARIH" << ".02.2026" << false;
    QTest::newRow("number text")            << "EVRAK_NO" << "1"   << false;
    QTest::newRow("number text with zero")  << "EVRAK_NO" << "01"  << false;
    QTest::newRow("chosen number text")     << "EVRAK_NO" << "10"  << true;
    QTest::newRow("amount text")            << "GENEL_TOPLAM" << "0,00" << false;
    QTest::newRow("negative amount")        << "ARA_TOPLAM" << "-1.234" << false;
    QTest::newRow("amount in thousands")    << "GENEL_TOPLAM" << "1.2" << false;
    QTest::newRow("chosen amount")          << "ARA_TOPLAM" << "999,99" << true;
    QTest::newRow("no row")                 << name << "xyz"      << false;
    // clang-format on
}

// Both grids get the same filter. Their keys are compared first, then the shown text of three
// fields row by row, then each column's dropdown list.
void TestIndexFilterGrid::filtersOverPagesShowTheRowsOfTheDatasetFilter()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, whole);
    TwoLists& lists = *m_named;
    lists.datasetGrid.clearFilter();
    lists.grid.clearFilter();

    lists.datasetGrid.setFilterText(field, text, whole);
    lists.grid.setFilterText(field, text, whole);

    const QList<qint64> expected = TwoLists::keys(lists.datasetGrid.view()->model());
    QCOMPARE(TwoLists::keys(lists.grid.view()->model()), expected);
    for (const QString shownField : {"TARIH", "ARA_TOPLAM", "GENEL_TOPLAM"}) {
        const int column = lists.index.columnOfField(shownField);
        for (int row = 0; row < expected.size(); ++row)
            QCOMPARE(lists.grid.view()->model()->index(row, column).data().toString(),
                     lists.datasetGrid.view()->model()->index(row, column).data().toString());
    }
    for (const GridColumn& column : headerColumns())
        QCOMPARE(lists.grid.dropDownValues(column.field), lists.datasetGrid.dropDownValues(column.field));
}

// Key 110 is header 10, in rows 8–10 of the fourth page. Setting it before loading makes row 10
// current and selected without emitting currentKeyChanged. Choosing row 12 emits its key, 130.
void TestIndexFilterGrid::followsTheCurrentRecordAcrossPages()
{
    TwoLists lists(namedHeaders());
    QSignalSpy moved(&lists.grid, &IndexFilterGrid::currentKeyChanged);
    lists.grid.setCurrentKey(110); // in the fourth page

    lists.load();

    ListTableView* view = lists.grid.view();
    QCOMPARE(view->currentIndex().row(), 10);
    QVERIFY(view->selectionModel()->isRowSelected(10, {}));
    QCOMPARE(moved.count(), 0);

    view->setCurrentIndex(view->model()->index(12, 3));
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.takeFirst().at(0).toLongLong(), 130);

    // A filter that turns the current record away makes the first row left current.
    lists.grid.setFilterText(QStringLiteral("UNVANI"), QStringLiteral("ümit"));
    // Only headers 8 and 9, with keys 90 and 100, contain ümit. The current 130 is filtered out,
    // so 90 becomes current and is signalled once.
    QCOMPARE(TwoLists::keys(view->model()), (QList<qint64>{90, 100}));
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.takeFirst().at(0).toLongLong(), 90);

    // Clearing the filter keeps key 90 current, now at row 8, and emits nothing, because the key
    // is unchanged.
    lists.grid.clearFilter();
    QCOMPARE(view->model()->rowCount(), kNames.size());
    QCOMPARE(view->currentIndex().row(), 8);
    QCOMPARE(moved.count(), 0);
}

// The record is counted into its place at once; the rows before it show empty until
// their pages come, and nothing moves when they do.
void TestIndexFilterGrid::showsTheCurrentRecordBeforeItsPageComes()
{
    // placeAhead(110) counts rows up to key 110 at once, so 11 rows exist and row 10 is current
    // with its own name. Row 1, from the first page, already shows its name while row 5 is still
    // empty. When loading ends, all 14 rows exist, row 10 is still current, and no signal was
    // emitted.
    TwoLists lists(namedHeaders());
    QSignalSpy moved(&lists.grid, &IndexFilterGrid::currentKeyChanged);
    lists.grid.setCurrentKey(110); // the eleventh record, beyond the first page of two
    lists.loader.start();
    lists.loader.placeAhead(110);

    ListTableView* view = lists.grid.view();
    const QAbstractItemModel* model = view->model();
    QCOMPARE(model->rowCount(), 11);
    QCOMPARE(view->currentIndex().row(), 10);
    QCOMPARE(model->index(10, 3).data().toString(), kNames[10]);
    QCOMPARE(model->index(1, 3).data().toString(), kNames[1]);
    QCOMPARE(model->index(5, 3).data().toString(), QString());

    QTRY_VERIFY(lists.loader.isFinished());
    QCOMPARE(model->rowCount(), kNames.size());
    QCOMPARE(view->currentIndex().row(), 10);
    QCOMPARE(model->index(5, 3).data().toString(), kNames[5]);
    QCOMPARE(moved.count(), 0);
}

// Two lines of 700000000000.01 and three of 0.01 sum to 1400000000000.05. With the rate of 20, the
// expected total ends in ,05, which matches rounding each record's 840000000000.012 and 0.012 to
// cents before summing (2 × ,01 + 3 × ,01). Summing unrounded would give ,06.
void TestIndexFilterGrid::footerSumsAreExactAndShownWhole()
{
    QStringList statements;
    const QStringList prices{"700000000000.01", "700000000000.01", "0.01", "0.01", "0.01"};
    for (int i = 0; i < prices.size(); ++i)
        statements << QStringLiteral("INSERT INTO SATIS_FATURASI_UST (ID, UNVANI) VALUES (%1, '%2')")
                          .arg(QString::number(i + 1), i < 2 ? QStringLiteral("BÜYÜK") : QStringLiteral("küçük"))
                   << QStringLiteral("INSERT INTO SATIS_FATURASI_ALT (FATURA_ID, MIKTAR, BIRIM_FIYAT, KDV_ORANI) "
                                     "VALUES (%1, 1, %2, 20)")
                          .arg(QString::number(i + 1), prices[i]);
    TwoLists lists(statements);
    lists.grid.resize(500, 200);
    lists.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lists.grid));
    lists.load();

    QCOMPARE(lists.grid.footerText(QStringLiteral("ARA_TOPLAM")), QStringLiteral("1.400.000.000.000,05"));
    QCOMPARE(lists.grid.footerText(QStringLiteral("GENEL_TOPLAM")), QStringLiteral("1.680.000.000.000,05"));
    const GridFooter* footer = lists.grid.findChild<GridFooter*>();
    // Each footer text must fit its rectangle at its font, so the long totals are drawn in full
    // rather than cut short.
    for (const QString field : {"ARA_TOPLAM", "GENEL_TOPLAM"}) {
        const int column = lists.index.columnOfField(field);
        const int drawn = QFontMetrics(footer->textFont(column)).horizontalAdvance(footer->text(column));
        QVERIFY2(drawn <= footer->textRect(column).width(), qPrintable(field));
    }

    // Ü is found in BÜYÜK and, as ü, in küçük, so all five records stay and the total is
    // unchanged.
    lists.grid.setFilterText(QStringLiteral("UNVANI"), QStringLiteral("Ü"));
    QCOMPARE(lists.grid.footerText(QStringLiteral("GENEL_TOPLAM")), QStringLiteral("1.680.000.000.000,05"));
    lists.grid.setFilterText(QStringLiteral("UNVANI"), QStringLiteral("büyük"));
    QCOMPARE(lists.grid.footerText(QStringLiteral("ARA_TOPLAM")), QStringLiteral("1.400.000.000.000,02"));
    QCOMPARE(lists.grid.footerText(QStringLiteral("GENEL_TOPLAM")), QStringLiteral("1.680.000.000.000,02"));
    // Only the three küçük records remain, each contributing ,01.
    lists.grid.setFilterText(QStringLiteral("UNVANI"), QStringLiteral("ç"));
    QCOMPARE(lists.grid.footerText(QStringLiteral("GENEL_TOPLAM")), QStringLiteral("0,03"));
}

QTEST_MAIN(TestIndexFilterGrid)
#include "tst_index_filter_grid.moc"
