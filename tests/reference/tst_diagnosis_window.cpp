/*
 * Tests DiagnosisWindow, which appends the chosen TANI rows to the current header's TANI_ADI field
 * as CR LF terminated lines. Cases seed kDiagnoses and sometimes a header, move Tbl_Tani's cursor,
 * and click pickButton once per choice. They then check the text built in TANI_ADI, that closing
 * leaves Tbl_Tani inactive and unfiltered, and that a diagnosis typed into the grid is committed
 * only by okButton. The static withLineAdded is checked on its own with table data.
 */
#include "reference_fixture.h"

#include "reference/diagnosis_window.h"

namespace {

// Both rows must survive the filter "A" set in the first test, which then picks them by positions
// 0 and 1.
const QStringList kDiagnoses{
    QStringLiteral("INSERT INTO TANI (TANI) VALUES ('J06.9 Akut üst solunum yolu enfeksiyonu')"),
    QStringLiteral("INSERT INTO TANI (TANI) VALUES ('M54.5 Bel ağrısı')"),
};

} // namespace

class TestDiagnosisWindow : public QObject {
    Q_OBJECT

private slots:
    void chosenDiagnosesAreAppendedAsLines_data();
    void chosenDiagnosesAreAppendedAsLines();
    void emptyListAppendsAnEmptyLine();
    void typedDiagnosisCanBeChosenBeforeItIsStored();
    void lineAddedAsAMemoAddsIt_data();
    void lineAddedAsAMemoAddsIt();
};

// İptal keeps the picked lines because each pick writes straight into the header. In every row,
// including the one with no stored invoice, the header ends with exactly one record holding both
// lines.
void TestDiagnosisWindow::chosenDiagnosesAreAppendedAsLines_data()
{
    QTest::addColumn<bool>("invoiceExists");
    QTest::addColumn<QString>("button");
    QTest::newRow("Tamam") << true << "okButton";
    QTest::newRow("İptal keeps the lines") << true << "cancelButton";
    QTest::newRow("no invoice at all") << false << "okButton";
}

void TestDiagnosisWindow::chosenDiagnosesAreAppendedAsLines()
{
    QFETCH(bool, invoiceExists);
    QFETCH(QString, button);
    ReferenceFixture f;
    f.committed(kDiagnoses);
    if (invoiceExists) {
        f.company.addHeader();
        f.dm.Transaction.commitRetaining(); // a stored invoice, which İptal does not undo
    }
    fb::Dataset& header = f.dm.Tbl_Fatura_Ust;
    header.edit(); // as the main window's "<< Tanı Seç" does around the window
    auto window = f.show<DiagnosisWindow>();
    QVERIFY(f.dm.Tbl_Tani.isActive());
    f.grid(window)->setFilterText(QStringLiteral("TANI"), QStringLiteral("A"));

    // pickButton takes the row under Tbl_Tani's cursor, so moving the cursor here chooses which
    // diagnosis is picked.
    f.dm.Tbl_Tani.moveTo(0);
    f.click(window, "pickButton");
    f.dm.Tbl_Tani.moveTo(1);
    f.click(window, "pickButton");
    // Picking does not close the window, so several diagnoses can be chosen in one visit.
    QVERIFY(window->isVisible());
    f.click(window, qPrintable(button));
    QVERIFY(f.closed(window));
    header.edit();
    header.post();

    // Closing deactivates Tbl_Tani and drops the grid filter, whichever button closed the window.
    QVERIFY(!f.dm.Tbl_Tani.isActive());
    QVERIFY(!f.dm.Tbl_Tani.isFiltered());
    QCOMPARE(header.recordCount(), 1);
    QCOMPARE(f.value(header, "TANI_ADI").asString(),
             QStringLiteral("J06.9 Akut üst solunum yolu enfeksiyonu\r\nM54.5 Bel ağrısı\r\n"));
}

// With no TANI rows, a pick still appends a line, and it is empty: "" becomes "\r\n".
void TestDiagnosisWindow::emptyListAppendsAnEmptyLine()
{
    ReferenceFixture f;
    f.company.addHeader();
    auto window = f.show<DiagnosisWindow>();

    f.click(window, "pickButton");

    QCOMPARE(f.value(f.dm.Tbl_Fatura_Ust, "TANI_ADI").asString(), QStringLiteral("\r\n"));
    window->close();
}

// The typed text is picked from the open cell editor before the new TANI row is stored. TANI then
// has no committed rows until okButton commits one.
void TestDiagnosisWindow::typedDiagnosisCanBeChosenBeforeItIsStored()
{
    ReferenceFixture f;
    f.company.addHeader();
    auto window = f.show<DiagnosisWindow>();
    f.click(window, "addButton");
    ui::FilterGrid* grid = f.grid(window);
    QTRY_VERIFY(f.cellEditor(grid));
    typeText(f.cellEditor(grid), QStringLiteral("R51 Baş ağrısı"));

    f.click(window, "pickButton");

    QCOMPARE(f.value(f.dm.Tbl_Fatura_Ust, "TANI_ADI").asString(), QStringLiteral("R51 Baş ağrısı\r\n"));
    QCOMPARE(f.committedCount(QStringLiteral("TANI")), 0);
    f.click(window, "okButton");
    QCOMPARE(f.committedCount(QStringLiteral("TANI")), 1);
}

// Traces: an empty memo plus "A" gives "A\r\n". Text that does not end in a break gets "\r\n"
// before the new line and no break after it ("A" plus "B" gives "A\r\nB"). Text that ends in any
// break, even a bare "\n", gets the line followed by "\r\n".
void TestDiagnosisWindow::lineAddedAsAMemoAddsIt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("result");
    // clang-format off
    QTest::newRow("empty memo") << "" << "A" << "A\r\n";
    QTest::newRow("after an added line") << "A\r\n" << "B" << "A\r\nB\r\n";
    QTest::newRow("after a typed line without a break") << "A" << "B" << "A\r\nB";
    QTest::newRow("after lines typed in the memo") << "A\nB\n" << "C" << "A\nB\nC\r\n";
    // clang-format on
}

void TestDiagnosisWindow::lineAddedAsAMemoAddsIt()
{
    QFETCH(QString, text);
    QFETCH(QString, line);
    QFETCH(QString, result);
    QCOMPARE(DiagnosisWindow::withLineAdded(text, line), result);
}

QTEST_MAIN(TestDiagnosisWindow)
#include "tst_diagnosis_window.moc"
