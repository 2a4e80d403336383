/*
 * Exercises DatasetGrid over a DatasetModel of invoice lines. The tests cover cell formats and
 * alignment, how a cell edit reaches the dataset and emits editValueChanged, how Enter moves
 * across editable cells, and how grid and dataset keep the same current row. The LinesGrid fixture
 * builds the company, the lines dataset, the model and the grid in member order. It then adds the
 * lines, makes the first one current and shows the grid. Keyboard tests wait for the window to
 * become active before sending keys.
 */
#include "support/company_fixture.h"
#include "support/scripted_message_service.h"
#include "support/second_connection.h"
#include "support/typing.h"
#include "ui/dataset_grid.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

using namespace ui;
using core::DisplayFormat;

namespace {

// Quantity and amount share this format: positive and negative sections, each ending in a space.
const QString kQuantityFormat = QStringLiteral(",0.00 ;-,0.00 ");
// Without the trailing space, price cells show as '10,00'.
const QString kPriceFormat = QStringLiteral(",0.00;-,0.00");
// Four decimals, for the tax base column, which stays hidden.
const QString kTaxBaseFormat = QStringLiteral(",0.0000 ;-,0.0000 ");

// The column order sets the model's columns. ID and MATRAH are hidden, and ID, TUTAR and MATRAH
// are read-only, so Enter and clicks pass over TUTAR.
QList<GridColumn> lineColumns()
{
    return {
        GridColumn(QStringLiteral("ID"), QString()).readOnly().hidden(),
        GridColumn(QStringLiteral("STOK_KODU"), QStringLiteral("But Kodu")),
        GridColumn(QStringLiteral("STOK_ADI"), QStringLiteral("İşlemin But Adı")),
        GridColumn(QStringLiteral("MIKTAR"), QStringLiteral("Miktar"), DisplayFormat(kQuantityFormat)),
        GridColumn(QStringLiteral("KDV_ORANI"), QStringLiteral("Kdv %")),
        GridColumn(QStringLiteral("ISKONTO_ORANI"), QStringLiteral("İsk. %")),
        GridColumn(QStringLiteral("BIRIM_FIYAT"), QStringLiteral("Birim Fiyat"), DisplayFormat(kPriceFormat)),
        GridColumn(QStringLiteral("TUTAR"), QStringLiteral("Tutar"), DisplayFormat(kQuantityFormat)).readOnly(),
        GridColumn(QStringLiteral("MATRAH"), QStringLiteral("Matrah"), DisplayFormat(kTaxBaseFormat))
            .readOnly()
            .hidden(),
    };
}

// The invoice lines grid over an invoice with the given number of lines, shown, with
// the first line current.
struct LinesGrid {
    // Members initialise in declaration order: lines refers into company, model needs lines, and
    // the header is added after the model already exists. Reordering these members would use one
    // before it is built.
    CompanyFixture company;
    fb::Dataset& lines = company.module.Tbl_Fatura_Alt;
    DatasetModel model{lines, lineColumns()};
    DatasetGrid grid;
    qint64 headerId = company.addHeader();

    explicit LinesGrid(int lineCount = 2)
    {
        // Each line has quantity 1,5, price 10 and rate 18, so its amount is 15,00. Stock codes
        // run B0, B1 and so on.
        for (int i = 0; i < lineCount; ++i)
            company.addLine(headerId, QStringLiteral("1,5"), QStringLiteral("10"), {}, QStringLiteral("18"),
                            QStringLiteral("B%1").arg(i));
        // With no lines there is no record to move to.
        if (lineCount > 0)
            lines.first();
        grid.setDatasetModel(&model);
        grid.resize(900, 300);
        grid.show();
    }

    [[nodiscard]] QModelIndex cell(int row, const char* field) const
    {
        // The index is taken from the grid's own model, the same model the view's currentIndex
        // belongs to. The column is found by field name, so tests do not depend on column
        // positions.
        return grid.model()->index(row, model.columnOfField(QLatin1String(field)));
    }

    [[nodiscard]] QLineEdit* editor() const
    {
        // Only a visible line edit counts as the open cell editor; returns null when none is open.
        for (QLineEdit* editor : grid.viewport()->findChildren<QLineEdit*>())
            if (editor->isVisible())
                return editor;
        return nullptr;
    }

    void click(const QModelIndex& index)
    {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
    }

    // Opens the cell's editor, replaces its text and presses Enter.
    void type(const QModelIndex& index, const QString& text)
    {
        // With the editor always shown, making the cell current opens its editor, so no double
        // click is needed. QTRY_VERIFY then polls until the editor appears.
        grid.setAlwaysShowEditor(true);
        grid.setFocus();
        grid.setCurrentIndex(index);
        QTRY_VERIFY(editor());
        editor()->selectAll();
        QTest::keyClicks(editor(), text);
        QTest::keyClick(editor(), Qt::Key_Return);
    }
};

} // namespace

class TestDatasetGrid : public QObject {
    Q_OBJECT

private slots:
    void showsCellsThroughTheirFormats();
    void cellEditStoresAndReportsTheChange();
    void enterWalksTheEditableCells_data();
    void enterWalksTheEditableCells();
    void rejectedValueStaysInItsEditor();
    void failedStoreKeepsTheRecordInEdit();
    void readOnlyCellTakesNoFocus();
    void followsTheDatasetBothWays();
    void emptyGridShowsTheNote();
    void headerClickSortsTheGridNotTheDataset();
};

void TestDatasetGrid::showsCellsThroughTheirFormats()
{
    LinesGrid f;
    // 1,5 times 10 shows as '15,00 ' in the amount column. Number columns align right, and text
    // columns align left.
    QCOMPARE(f.cell(0, "MIKTAR").data().toString(), QStringLiteral("1,50 "));
    QCOMPARE(f.cell(0, "BIRIM_FIYAT").data().toString(), QStringLiteral("10,00"));
    QCOMPARE(f.cell(0, "TUTAR").data().toString(), QStringLiteral("15,00 "));
    QCOMPARE(f.cell(0, "KDV_ORANI").data().toString(), QStringLiteral("18,00"));
    QCOMPARE(f.cell(0, "MIKTAR").data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    QCOMPARE(f.cell(0, "STOK_KODU").data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
    const int nameColumn = f.model.columnOfField(QStringLiteral("STOK_ADI"));
    QCOMPARE(f.model.headerData(nameColumn, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("İşlemin But Adı"));
    QVERIFY(f.grid.isColumnHidden(f.model.columnOfField(QStringLiteral("MATRAH"))));
    QVERIFY(!f.grid.isColumnHidden(f.model.columnOfField(QStringLiteral("TUTAR"))));
}

void TestDatasetGrid::cellEditStoresAndReportsTheChange()
{
    ScriptedMessageService messages;
    LinesGrid f;
    // Key events need an active window, so the test waits for activation first.
    QVERIFY(QTest::qWaitForWindowActive(&f.grid));
    QSignalSpy changed(&f.grid, &DatasetGrid::editValueChanged);
    // What the main window does with it: store the line, read back what the database computed.
    connect(&f.grid, &DatasetGrid::editValueChanged, &f.lines, &fb::Dataset::refresh);

    // Typed with the displayed separators, '1.234,5' is stored as 1234.5000.
    f.type(f.cell(0, "MIKTAR"), QStringLiteral("1.234,5"));

    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().first().value<QModelIndex>(), f.cell(0, "MIKTAR"));
    QCOMPARE(f.lines.fieldByName(QStringLiteral("MIKTAR")).asString(), QStringLiteral("1234.5000"));
    QCOMPARE(f.lines.state(), fb::DatasetState::Browse);
    // After the refresh, the amount is read back: 1234,5 times 10 shows as '12.345,00 '.
    QCOMPARE(f.cell(0, "TUTAR").data().toString(), QStringLiteral("12.345,00 "));
    // After the store, the rate becomes current, being the next editable cell, and its editor
    // opens again.
    QCOMPARE(f.grid.currentIndex(), f.cell(0, "KDV_ORANI"));
    QTRY_VERIFY(f.grid.isEditorOpen());
    QVERIFY(messages.messages().isEmpty());
}

// Enter moves to the next editable cell whether the grid or an open editor has focus. From the
// price, the last editable column, it skips the read-only amount and goes to the next row's stock
// code. On the last row's price it stays put.
void TestDatasetGrid::enterWalksTheEditableCells_data()
{
    QTest::addColumn<bool>("editorOpen");
    QTest::addColumn<int>("fromRow");
    QTest::addColumn<QString>("fromField");
    QTest::addColumn<int>("toRow");
    QTest::addColumn<QString>("toField");

    for (const bool open : {false, true}) {
        const QString how = open ? QStringLiteral(" in the editor") : QStringLiteral(" on the grid");
        QTest::addRow("next cell%s", qPrintable(how)) << open << 0 << "STOK_KODU" << 0 << "STOK_ADI";
        QTest::addRow("past the amount to the next row%s", qPrintable(how))
            << open << 0 << "BIRIM_FIYAT" << 1 << "STOK_KODU";
        QTest::addRow("last cell stays%s", qPrintable(how)) << open << 1 << "BIRIM_FIYAT" << 1 << "BIRIM_FIYAT";
    }
}

void TestDatasetGrid::enterWalksTheEditableCells()
{
    QFETCH(bool, editorOpen);
    QFETCH(int, fromRow);
    QFETCH(QString, fromField);
    QFETCH(int, toRow);
    QFETCH(QString, toField);
    LinesGrid f;
    QVERIFY(QTest::qWaitForWindowActive(&f.grid));
    QSignalSpy changed(&f.grid, &DatasetGrid::editValueChanged);
    f.grid.setAlwaysShowEditor(editorOpen);
    f.grid.setFocus();
    f.grid.setCurrentIndex(f.cell(fromRow, qPrintable(fromField)));
    if (editorOpen)
        QTRY_VERIFY(f.editor());

    // Enter goes to the editor when one is open, and to the grid itself otherwise.
    QTest::keyClick(editorOpen ? static_cast<QWidget*>(f.editor()) : &f.grid, Qt::Key_Return);

    QCOMPARE(f.grid.currentIndex(), f.cell(toRow, qPrintable(toField)));
    QCOMPARE(f.lines.currentRow(), toRow);
    QCOMPARE(f.lines.state(), fb::DatasetState::Browse);
    // Nothing was changed, so no change is signalled and the record stays in Browse.
    QCOMPARE(changed.size(), 0);
    if (editorOpen)
        QTRY_VERIFY(f.grid.isEditorOpen());
}

// Text that is not a number shows one error. The editor stays open with that text, the cell stays
// current, and the dataset never leaves Browse.
void TestDatasetGrid::rejectedValueStaysInItsEditor()
{
    ScriptedMessageService messages;
    LinesGrid f;
    QVERIFY(QTest::qWaitForWindowActive(&f.grid));
    QSignalSpy changed(&f.grid, &DatasetGrid::editValueChanged);

    f.type(f.cell(0, "MIKTAR"), QStringLiteral("abc"));

    const QList<Message> expected{{QStringLiteral("'abc' geçerli bir sayı değil."),
                                   QStringLiteral("ORVEK Fatura 8.0.0"), MessageIcon::Error, MessageButtons::Ok}};
    QCOMPARE(messages.messages(), expected);
    QVERIFY(f.grid.isEditorOpen());
    QCOMPARE(f.editor()->text(), QStringLiteral("abc"));
    QCOMPARE(f.grid.currentIndex(), f.cell(0, "MIKTAR"));
    QCOMPARE(f.lines.state(), fb::DatasetState::Browse);
    QCOMPARE(changed.size(), 0);
}

void TestDatasetGrid::failedStoreKeepsTheRecordInEdit()
{
    ScriptedMessageService messages;
    LinesGrid f;
    QVERIFY(QTest::qWaitForWindowActive(&f.grid));
    connect(&f.grid, &DatasetGrid::editValueChanged, &f.lines, &fb::Dataset::refresh);
    // Another user holds the line: storing it fails at once.
    f.company.module.Transaction.commitRetaining();
    SecondConnection other(f.company.module.Database.fileName());
    // No commit follows, so the second connection keeps the row, and this connection's store of
    // the same line fails.
    other.execute(QStringLiteral("UPDATE SATIS_FATURASI_ALT SET STOK_ADI = 'BAŞKA' WHERE ID = %1")
                      .arg(f.lines.fieldByName(QStringLiteral("ID")).asInteger()));
    const QString typed = QStringLiteral("YENI");

    f.type(f.cell(0, "STOK_KODU"), typed);

    QCOMPARE(messages.messages().size(), 1);
    QCOMPARE(messages.messages().first().title, QStringLiteral("ORVEK Fatura 8.0.0"));
    QCOMPARE(messages.messages().first().icon, MessageIcon::Error);
    // The failed store leaves the record in Edit with the typed value, and the cell shows that
    // value.
    QCOMPARE(f.lines.state(), fb::DatasetState::Edit);
    QCOMPARE(f.lines.fieldByName(QStringLiteral("STOK_KODU")).asString(), typed);
    QCOMPARE(f.cell(0, "STOK_KODU").data().toString(), typed);
}

void TestDatasetGrid::readOnlyCellTakesNoFocus()
{
    LinesGrid f;
    QVERIFY(QTest::qWaitForWindowActive(&f.grid));
    f.grid.setCurrentIndex(f.cell(0, "MIKTAR"));

    // Clicking the read-only amount in row 1 moves to row 1 but keeps the previously current
    // column, MIKTAR.
    f.click(f.cell(1, "TUTAR"));

    QCOMPARE(f.grid.currentIndex(), f.cell(1, "MIKTAR"));
    QCOMPARE(f.lines.currentRow(), 1);
}

void TestDatasetGrid::followsTheDatasetBothWays()
{
    LinesGrid f;
    QVERIFY(QTest::qWaitForWindowActive(&f.grid));
    // At start the first visible editable column is current, since ID is hidden and read-only.
    QCOMPARE(f.grid.currentIndex(), f.cell(0, "STOK_KODU"));

    f.click(f.cell(1, "STOK_ADI"));
    QCOMPARE(f.lines.currentRow(), 1);

    // Moving the dataset changes only the grid's row and keeps its column.
    f.lines.first();
    QCOMPARE(f.grid.currentIndex(), f.cell(0, "STOK_ADI"));

    // Appending shows a new third row, current at the first editable column.
    f.lines.append();
    QCOMPARE(f.grid.currentIndex(), f.cell(2, "STOK_KODU"));
    const fb::Value header = f.company.module.Tbl_Fatura_Ust.fieldByName(QStringLiteral("ID")).value();
    // Gives the new record its header. If cancel stored the record, it would then be saved and
    // counted after reopening.
    f.lines.fieldByName(QStringLiteral("FATURA_ID")).setValue(header);
    // Taking the new row away must not move the dataset, which would store it.
    f.lines.cancel();
    QCOMPARE(f.model.rowCount(), 2);
    QCOMPARE(f.grid.currentIndex().row(), f.lines.currentRow());
    // Reopening reads the records again, so a count of 2 shows the cancelled row was never stored.
    f.lines.close();
    f.lines.open();
    QCOMPARE(f.lines.recordCount(), 2);
}

// With no lines, the grid draws emptyNote inside emptyNoteRect, so at least one pixel there must
// differ from the base background colour.
void TestDatasetGrid::emptyGridShowsTheNote()
{
    LinesGrid f(0);
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    const QImage image = f.grid.viewport()->grab().toImage();
    const QColor background = f.grid.palette().color(QPalette::Base);

    const QRect note = f.grid.emptyNoteRect();
    bool drawn = false;
    for (int y = note.top(); y <= note.bottom() && !drawn; ++y)
        for (int x = note.left(); x <= note.right() && !drawn; ++x)
            drawn = image.pixelColor(x, y) != background;
    QVERIFY(drawn);
    QCOMPARE(DatasetGrid::emptyNote(), QStringLiteral("<Gösterilecek Bilgi Yok>"));
}

void TestDatasetGrid::headerClickSortsTheGridNotTheDataset()
{
    LinesGrid f(0);
    // Quantities 3, 1 and 2, in that dataset order.
    for (const char* quantity : {"3", "1", "2"})
        f.company.addLine(f.headerId, QString::fromLatin1(quantity), QStringLiteral("10"), {}, QStringLiteral("18"),
                          QStringLiteral("B"));
    f.lines.moveTo(0);
    const int quantity = f.model.columnOfField(QStringLiteral("MIKTAR"));
    // Cell texts in view order, with the format's trailing space trimmed.
    const auto shown = [&] {
        QStringList values;
        for (int row = 0; row < f.grid.model()->rowCount(); ++row)
            values << f.grid.model()->index(row, quantity).data().toString().trimmed();
        return values;
    };

    // Sorting reorders only the view. Dataset row 0 still holds 3 and stays current, and after the
    // descending sort the view's row 0 shows that same record.
    f.grid.setSortingEnabled(true);
    f.grid.sortByColumn(quantity, Qt::AscendingOrder);
    QCOMPARE(shown(), QStringList({"1,00", "2,00", "3,00"}));
    f.grid.sortByColumn(quantity, Qt::DescendingOrder);
    QCOMPARE(shown(), QStringList({"3,00", "2,00", "1,00"}));
    // The dataset keeps its order and its current record, which the grid still shows.
    QCOMPARE(f.lines.currentRow(), 0);
    QCOMPARE(f.lines.rowValues(0)[size_t(f.lines.fieldIndex(QStringLiteral("MIKTAR")))].asString(),
             QStringLiteral("3.0000"));
    QCOMPARE(f.grid.currentIndex().row(), 0);
}

QTEST_MAIN(TestDatasetGrid)
#include "tst_dataset_grid.moc"
