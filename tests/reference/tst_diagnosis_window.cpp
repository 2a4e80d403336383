#include "reference_fixture.h"

#include "reference/diagnosis_window.h"

namespace {

const QStringList kDiagnoses{
    QStringLiteral("INSERT INTO TANI (TANI) VALUES ('J06.9 Akut üst solunum yolu enfeksiyonu')"),
    QStringLiteral("INSERT INTO TANI (TANI) VALUES ('M54.5 Bel ağrısı')"),
};

} // namespace

class TestTaniKarti : public QObject {
    Q_OBJECT

private slots:
    void chosenDiagnosesAreAppendedAsLines_data();
    void chosenDiagnosesAreAppendedAsLines();
    void emptyListAppendsAnEmptyLine();
    void typedDiagnosisCanBeChosenBeforeItIsStored();
    void lineAddedAsAMemoAddsIt_data();
    void lineAddedAsAMemoAddsIt();
};

void TestTaniKarti::chosenDiagnosesAreAppendedAsLines_data()
{
    QTest::addColumn<bool>("invoiceExists");
    QTest::addColumn<QString>("button");
    QTest::newRow("Tamam") << true << "cxButton1";
    QTest::newRow("İptal keeps the lines") << true << "cxButton2";
    QTest::newRow("no invoice at all") << false << "cxButton1";
}

void TestTaniKarti::chosenDiagnosesAreAppendedAsLines()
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
    auto window = f.show<TFrm_Tani_Karti>();
    QVERIFY(f.dm.Tbl_Tani.isActive());
    f.grid(window)->setFilterText(QStringLiteral("TANI"), QStringLiteral("A"));

    f.dm.Tbl_Tani.moveTo(0);
    f.click(window, "cxButton5");
    f.dm.Tbl_Tani.moveTo(1);
    f.click(window, "cxButton5");
    QVERIFY(window->isVisible());
    f.click(window, qPrintable(button));
    QVERIFY(f.closed(window));
    header.edit();
    header.post();

    QVERIFY(!f.dm.Tbl_Tani.isActive());
    QVERIFY(!f.dm.Tbl_Tani.isFiltered());
    QCOMPARE(header.recordCount(), 1);
    QCOMPARE(f.value(header, "TANI_ADI").asString(),
             QStringLiteral("J06.9 Akut üst solunum yolu enfeksiyonu\r\nM54.5 Bel ağrısı\r\n"));
}

void TestTaniKarti::emptyListAppendsAnEmptyLine()
{
    ReferenceFixture f;
    f.company.addHeader();
    auto window = f.show<TFrm_Tani_Karti>();

    f.click(window, "cxButton5");

    QCOMPARE(f.value(f.dm.Tbl_Fatura_Ust, "TANI_ADI").asString(), QStringLiteral("\r\n"));
    window->close();
}

void TestTaniKarti::typedDiagnosisCanBeChosenBeforeItIsStored()
{
    ReferenceFixture f;
    f.company.addHeader();
    auto window = f.show<TFrm_Tani_Karti>();
    f.click(window, "cxButton3");
    ui::FilterGrid* grid = f.grid(window);
    QTRY_VERIFY(f.cellEditor(grid));
    typeText(f.cellEditor(grid), QStringLiteral("R51 Baş ağrısı"));

    f.click(window, "cxButton5");

    QCOMPARE(f.value(f.dm.Tbl_Fatura_Ust, "TANI_ADI").asString(), QStringLiteral("R51 Baş ağrısı\r\n"));
    QCOMPARE(f.committedCount(QStringLiteral("TANI")), 0);
    f.click(window, "cxButton1");
    QCOMPARE(f.committedCount(QStringLiteral("TANI")), 1);
}

void TestTaniKarti::lineAddedAsAMemoAddsIt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("result");
    QTest::newRow("empty memo") << "" << "A" << "A\r\n";
    QTest::newRow("after an added line") << "A\r\n" << "B" << "A\r\nB\r\n";
    QTest::newRow("after a typed line without a break") << "A" << "B" << "A\r\nB";
    QTest::newRow("after lines typed in the memo") << "A\nB\n" << "C" << "A\nB\nC\r\n";
}

void TestTaniKarti::lineAddedAsAMemoAddsIt()
{
    QFETCH(QString, text);
    QFETCH(QString, line);
    QFETCH(QString, result);
    QCOMPARE(TFrm_Tani_Karti::withLineAdded(text, line), result);
}

QTEST_MAIN(TestTaniKarti)
#include "tst_diagnosis_window.moc"
