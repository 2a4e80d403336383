/*
 * Tests how fb::Dataset browses, inserts, edits, posts, deletes, refreshes, locates and filters
 * rows of the diagnosis table, and how its DataSource reports each state change. Every test builds
 * its own CompanyFixture, fills rows through addDiagnoses, drives the module's Tbl_Tani, and
 * checks its cursor, state and fields through texts and current. When a result must be shown as
 * stored in the database, the test calls commitRetaining on the module transaction and reads
 * through a SecondConnection, not through the dataset's own buffer. Some tests also change rows
 * from that second connection to show how refresh and fullRefresh react to another user's work.
 */
#include "data/fb/script.h"
#include "support/caught_error.h"
#include "support/company_fixture.h"
#include "support/second_connection.h"

#include <QtTest>

using fb::DatasetState;

// The dataset operations the windows rely on, shown on the diagnosis table (ID, TANI).
class TestDataset : public QObject {
    Q_OBJECT

private slots:
    void opensAtFirstRowAndWalksToEnd();
    void emptyAndClosedDatasetsShowNothing();
    void insertStartsRecordBeforeCurrentWithFreshKey();
    void editOnEmptyDatasetStartsNewRecord();
    void postStoresInsertAndUpdate();
    void postShowsWhatTheDatabaseStored_data();
    void postShowsWhatTheDatabaseStored();
    void deleteMakesNeighbourCurrent_data();
    void deleteMakesNeighbourCurrent();
    void refreshStoresPendingRecordThenRereads();
    void refreshDropsUnchangedEdit();
    void refreshOfVanishedRowRaisesNothing();
    void fullRefreshReturnsToRowByKey();
    void applyPendingStoresOnlyPendingRecords();
    void cancelDropsPendingRecord();
    void locateMatchesExactText_data();
    void locateMatchesExactText();
    void filterShowsAcceptedRowsOnly();
    void dataSourceReportsEveryStateChange();
    void datasetsWorkAgainAfterReconnecting();

private:
    static void addDiagnoses(fb::Dataset& dataset, const QStringList& texts);
    static QStringList texts(fb::Dataset& dataset);
    static QString current(fb::Dataset& dataset);
};

// Opens the dataset, then appends and posts one record per text, in the given order. With an empty
// list it only opens the dataset.
void TestDataset::addDiagnoses(fb::Dataset& dataset, const QStringList& texts)
{
    dataset.open();
    for (const QString& text : texts) {
        dataset.append();
        dataset.fieldByName(QStringLiteral("TANI")).setString(text);
        dataset.post();
    }
}

// Walks from first() until eof(). The dataset is left at eof, and opensAtFirstRowAndWalksToEnd
// shows that the last row is still current there.
QStringList TestDataset::texts(fb::Dataset& dataset)
{
    QStringList result;
    for (dataset.first(); !dataset.eof(); dataset.next())
        result << current(dataset);
    return result;
}

// On a closed dataset, fieldByName raises an error, as emptyAndClosedDatasetsShowNothing checks,
// so callers must open the dataset first.
QString TestDataset::current(fb::Dataset& dataset)
{
    return dataset.fieldByName(QStringLiteral("TANI")).asString();
}

// Closing and reopening the dataset rereads the stored rows, and the cursor starts on the first of
// them.
void TestDataset::opensAtFirstRowAndWalksToEnd()
{
    CompanyFixture f;
    fb::Dataset& tani = f.module.Tbl_Tani;
    addDiagnoses(tani, {"A00", "B01", "C02"});
    tani.close();

    tani.open();
    QCOMPARE(tani.state(), DatasetState::Browse);
    QCOMPARE(tani.recordCount(), 3);
    QCOMPARE(current(tani), QStringLiteral("A00"));
    QVERIFY(!tani.eof());

    tani.next();
    tani.next();
    QCOMPARE(current(tani), QStringLiteral("C02"));
    QVERIFY2(!tani.eof(), "standing on the last row is not yet past it");
    // A next() from the last row sets eof without moving off that row, so current still reads C02.
    tani.next();
    QVERIFY(tani.eof());
    QCOMPARE(current(tani), QStringLiteral("C02"));

    tani.first();
    QVERIFY(!tani.eof());
    QCOMPARE(current(tani), QStringLiteral("A00"));
    tani.last();
    QCOMPARE(current(tani), QStringLiteral("C02"));
    QCOMPARE(texts(tani), QStringList({"A00", "B01", "C02"}));
}

// An open but empty dataset is already at eof, and its fields read as null. A closed dataset
// counts zero rows even though a row was posted, and any field lookup on it raises.
void TestDataset::emptyAndClosedDatasetsShowNothing()
{
    CompanyFixture f;
    fb::Dataset& tani = f.module.Tbl_Tani;
    tani.open();
    QCOMPARE(tani.recordCount(), 0);
    QVERIFY(tani.eof());
    QVERIFY(tani.fieldByName(QStringLiteral("TANI")).isNull());

    addDiagnoses(tani, {"A00"});
    tani.close();
    QVERIFY(!tani.isActive());
    QCOMPARE(tani.recordCount(), 0);
    QVERIFY(caughtError([&] { (void)tani.fieldByName(QStringLiteral("TANI")); }));
}

void TestDataset::insertStartsRecordBeforeCurrentWithFreshKey()
{
    CompanyFixture f;
    fb::Dataset& tani = f.module.Tbl_Tani;
    addDiagnoses(tani, {"A00", "C02"});
    SecondConnection other(f.file());
    // GEN_ID with a step of 0 reads the generator's current value without advancing it. The insert
    // is then expected to take the next value, lastKey + 1, as soon as it starts, before any post.
    const qint64 lastKey = other.scalar(QStringLiteral("SELECT GEN_ID(GEN_TANI_ID, 0) FROM RDB$DATABASE")).toLongLong();

    // first() then next() puts the cursor on C02 at row 1. insert() places the new record at that
    // position, ahead of C02, and the count already reads 3 before the post.
    tani.first();
    tani.next();
    tani.insert();
    QCOMPARE(tani.state(), DatasetState::Insert);
    QCOMPARE(tani.currentRow(), 1);
    QCOMPARE(tani.recordCount(), 3);
    QCOMPARE(tani.fieldByName(QStringLiteral("ID")).asInteger(), lastKey + 1);
    QVERIFY(tani.fieldByName(QStringLiteral("TANI")).isNull());

    tani.fieldByName(QStringLiteral("TANI")).setString("B01");
    tani.post();
    QCOMPARE(texts(tani), QStringList({"A00", "B01", "C02"}));
}

void TestDataset::editOnEmptyDatasetStartsNewRecord()
{
    CompanyFixture f;
    fb::Dataset& tanimlar = f.module.Tbl_Tanimlar;
    tanimlar.open();
    // edit() on a dataset with no rows starts an Insert instead. On a new database the first key
    // given to TANIMLAR is 1.
    tanimlar.edit();
    QCOMPARE(tanimlar.state(), DatasetState::Insert);
    QCOMPARE(tanimlar.fieldByName(QStringLiteral("ID")).asInteger(), 1);
    tanimlar.fieldByName(QStringLiteral("FATURA_NO")).setInteger(1);
    tanimlar.post();

    SecondConnection other(f.file());
    // commitRetaining makes the post visible to the second connection while the module transaction
    // stays open for the datasets.
    f.module.Transaction.commitRetaining();
    QCOMPARE(other.scalar(QStringLiteral("SELECT FATURA_NO FROM TANIMLAR WHERE ID = 1")), QStringLiteral("1"));
}

void TestDataset::postStoresInsertAndUpdate()
{
    CompanyFixture f;
    fb::Dataset& tani = f.module.Tbl_Tani;
    addDiagnoses(tani, {"A00"});
    tani.edit();
    tani.fieldByName(QStringLiteral("TANI")).setString("A01");
    tani.post();
    QCOMPARE(tani.state(), DatasetState::Browse);
    f.module.Transaction.commitRetaining();

    SecondConnection other(f.file());
    // LIST over the whole table returning only A01 shows that the post replaced the row rather
    // than adding a second one.
    QCOMPARE(other.scalar(QStringLiteral("SELECT LIST(TANI) FROM TANI")), QStringLiteral("A01"));
}

// A new record shows at once what the table's triggers made of it, whether they ran before
// the insert (read back from the insert itself) or after it (read back by the refresh).
void TestDataset::postShowsWhatTheDatabaseStored_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("shown");
    // Each row holds the trigger text that follows ACTIVE, and the TANI value expected after "a00"
    // is posted. BEFORE upper-cases it to A00, while AFTER appends "!" through a separate UPDATE,
    // giving a00!.
    QTest::newRow("before insert") << "BEFORE INSERT POSITION 5 AS BEGIN NEW.TANI = UPPER(NEW.TANI); END"
                                   << "A00";
    QTest::newRow("after insert") << "AFTER INSERT POSITION 5 AS BEGIN "
                                     "UPDATE TANI SET TANI = TANI || '!' WHERE ID = NEW.ID; END"
                                  << "a00!";
}

void TestDataset::postShowsWhatTheDatabaseStored()
{
    QFETCH(QString, trigger);
    QFETCH(QString, shown);
    CompanyFixture f;
    // SET TERM switches the terminator to ^ so that the semicolons inside the trigger body do not
    // end the CREATE TRIGGER statement. %1 receives the row's trigger text.
    fb::runScript(
        f.module.Database,
        QStringLiteral("SET TERM ^ ;\nCREATE TRIGGER TANI_TEST FOR TANI ACTIVE %1^\nSET TERM ; ^\n").arg(trigger));
    fb::Dataset& tani = f.module.Tbl_Tani;
    addDiagnoses(tani, {"a00"});
    QCOMPARE(current(tani), shown);
    QCOMPARE(tani.state(), DatasetState::Browse);
}

void TestDataset::deleteMakesNeighbourCurrent_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("left");

    // Removing row 0 or row 1 makes the following row current. Removing the last row falls back to
    // the one before it. The left column lists the rows read back after reopening.
    QTest::newRow("first") << 0 << "B01" << QStringList({"B01", "C02"});
    QTest::newRow("middle") << 1 << "C02" << QStringList({"A00", "C02"});
    QTest::newRow("last") << 2 << "B01" << QStringList({"A00", "B01"});
}

void TestDataset::deleteMakesNeighbourCurrent()
{
    QFETCH(int, row);
    QFETCH(QString, current);
    QFETCH(QStringList, left);

    CompanyFixture f;
    fb::Dataset& tani = f.module.Tbl_Tani;
    addDiagnoses(tani, {"A00", "B01", "C02"});
    tani.moveTo(row);
    tani.remove();
    // The qualified name is needed because the local QString current hides the helper of the same
    // name.
    QCOMPARE(TestDataset::current(tani), current);
    QCOMPARE(tani.recordCount(), 2);

    // Reopening rereads the rows, so left shows that the removed row is gone from what the dataset
    // reads back, not only from its buffer.
    tani.close();
    tani.open();
    QCOMPARE(texts(tani), left);
}

void TestDataset::refreshStoresPendingRecordThenRereads()
{
    CompanyFixture f;
    fb::Dataset& tani = f.module.Tbl_Tani;
    tani.open();
    tani.insert();
    tani.fieldByName(QStringLiteral("TANI")).setString("A00");
    // refresh() during an Insert stores the record first and returns to Browse. The second
    // connection's count of 1 confirms that it was stored.
    tani.refresh();
    QCOMPARE(tani.state(), DatasetState::Browse);
    f.module.Transaction.commitRetaining();

    SecondConnection other(f.file());
    QCOMPARE(other.count(QStringLiteral("TANI")), 1);
    other.execute(QStringLiteral("UPDATE TANI SET TANI = 'A09'"));
    other.commit();

    // In Browse, refresh() rereads the current row and so picks up A09, which the other connection
    // committed.
    tani.refresh();
    QCOMPARE(current(tani), QStringLiteral("A09"));

    tani.edit();
    tani.fieldByName(QStringLiteral("TANI")).setString("A10");
    // In Edit with a changed value, refresh() stores A10 rather than rereading, so the edit is not
    // lost.
    tani.refresh();
    QCOMPARE(tani.state(), DatasetState::Browse);
    QCOMPARE(current(tani), QStringLiteral("A10"));
}

void TestDataset::refreshDropsUnchangedEdit()
{
    CompanyFixture f;
    fb::Dataset& tani = f.module.Tbl_Tani;
    addDiagnoses(tani, {"A00"});
    f.module.Transaction.commitRetaining();

    // Another user holds the row: storing it now would fail, dropping the edit does not.
    SecondConnection other(f.file());
    other.execute(QStringLiteral("UPDATE TANI SET TANI = 'A01'"));
    // The edit writes back the value the row already holds. refresh() finds nothing changed and
    // drops the edit without storing it, so the dataset keeps A00 and not the other connection's
    // uncommitted A01.
    tani.edit();
    tani.fieldByName(QStringLiteral("TANI")).setString("A00");
    tani.refresh();
    QCOMPARE(tani.state(), DatasetState::Browse);
    QCOMPARE(current(tani), QStringLiteral("A00"));
}

void TestDataset::refreshOfVanishedRowRaisesNothing()
{
    CompanyFixture f;
    fb::Dataset& tani = f.module.Tbl_Tani;
    addDiagnoses(tani, {"A00"});
    f.module.Transaction.commitRetaining();
    SecondConnection other(f.file());
    other.execute(QStringLiteral("DELETE FROM TANI"));
    other.commit();

    // The row was deleted and committed elsewhere. refresh() raises no error and keeps the row in
    // the buffer, so the count stays 1.
    tani.refresh();
    QCOMPARE(tani.recordCount(), 1);
}

void TestDataset::fullRefreshReturnsToRowByKey()
{
    CompanyFixture f;
    fb::Dataset& tani = f.module.Tbl_Tani;
    addDiagnoses(tani, {"A00", "B01", "C02"});
    f.module.Transaction.commitRetaining();
    // Row 1 holds B01. After A00 is deleted, position 1 would hold C02, so fullRefresh must find
    // the row again by its ID, which then shows the new text B99.
    tani.moveTo(1);
    const qint64 key = tani.fieldByName(QStringLiteral("ID")).asInteger();

    SecondConnection other(f.file());
    other.execute(QStringLiteral("DELETE FROM TANI WHERE TANI = 'A00'"));
    other.execute(QStringLiteral("UPDATE TANI SET TANI = 'B99' WHERE TANI = 'B01'"));
    other.commit();

    tani.fullRefresh();
    QCOMPARE(tani.recordCount(), 2);
    QCOMPARE(tani.fieldByName(QStringLiteral("ID")).asInteger(), key);
    QCOMPARE(current(tani), QStringLiteral("B99"));
}

void TestDataset::applyPendingStoresOnlyPendingRecords()
{
    CompanyFixture f;
    fb::Dataset& tani = f.module.Tbl_Tani;
    tani.open();
    // With nothing pending, applyPending() does nothing and leaves the dataset in Browse. With an
    // Insert pending, it posts that insert.
    tani.applyPending();
    QCOMPARE(tani.state(), DatasetState::Browse);

    tani.insert();
    tani.fieldByName(QStringLiteral("TANI")).setString("A00");
    tani.applyPending();
    QCOMPARE(tani.state(), DatasetState::Browse);
    f.module.Transaction.commitRetaining();

    SecondConnection other(f.file());
    QCOMPARE(other.count(QStringLiteral("TANI")), 1);
}

void TestDataset::cancelDropsPendingRecord()
{
    CompanyFixture f;
    fb::Dataset& tani = f.module.Tbl_Tani;
    addDiagnoses(tani, {"A00", "B01"});

    // cancel() on an insert drops it and returns to A00, the row that was current before. cancel()
    // on an edit restores A00. The database then holds only A00 and B01, in ID order.
    tani.first();
    tani.insert();
    tani.fieldByName(QStringLiteral("TANI")).setString("X");
    tani.cancel();
    QCOMPARE(tani.state(), DatasetState::Browse);
    QCOMPARE(tani.recordCount(), 2);
    QCOMPARE(current(tani), QStringLiteral("A00"));

    tani.edit();
    tani.fieldByName(QStringLiteral("TANI")).setString("Y");
    tani.cancel();
    QCOMPARE(current(tani), QStringLiteral("A00"));

    f.module.Transaction.commitRetaining();
    SecondConnection other(f.file());
    QCOMPARE(other.scalar(QStringLiteral("SELECT LIST(TANI, ',') FROM (SELECT TANI FROM TANI ORDER BY ID)")),
             QStringLiteral("A00,B01"));
}

void TestDataset::locateMatchesExactText_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QString>("found"); // empty: no row matches

    // clang-format off
    QTest::newRow("exact") << "TANI" << "İshal" << "İshal";
    QTest::newRow("field in any case") << "tani" << "ishal" << "ishal";
    QTest::newRow("other case of dotted i") << "TANI" << "İSHAL" << "";
    QTest::newRow("first of two equal") << "TANI" << "Grip" << "Grip";
    QTest::newRow("no prefix match") << "TANI" << "Gri" << "";
    QTest::newRow("key as text") << "ID" << "2" << "ishal";
    // clang-format on
}

void TestDataset::locateMatchesExactText()
{
    QFETCH(QString, field);
    QFETCH(QString, wanted);
    QFETCH(QString, found);

    CompanyFixture f;
    fb::Dataset& tani = f.module.Tbl_Tani;
    addDiagnoses(tani, {"İshal", "ishal", "Grip", "Grip"});
    tani.first();
    // locate() returns whether a row matched. On a miss the cursor stays on row 0, where first()
    // left it. For the duplicate Grip it stops on the first match, row 2.
    QCOMPARE(tani.locate(field, fb::Value(wanted)), !found.isEmpty());
    if (found.isEmpty()) {
        QCOMPARE(tani.currentRow(), 0);
        return;
    }
    QCOMPARE(current(tani), found);
    if (found == QLatin1String("Grip"))
        QCOMPARE(tani.currentRow(), 2);
}

void TestDataset::filterShowsAcceptedRowsOnly()
{
    CompanyFixture f;
    fb::Dataset& tani = f.module.Tbl_Tani;
    addDiagnoses(tani, {"A00", "B01", "A02"});
    // The filter predicate reads raw fb::Row values, so it needs the column index from fieldIndex
    // rather than a field name.
    const int column = tani.fieldIndex(QStringLiteral("TANI"));
    tani.moveTo(2);

    // A02 was current before the filter and passes it, so it remains current. clearFilter() brings
    // back all three rows in their original order.
    tani.setFilter([column](const fb::Row& row) { return row[size_t(column)].asString().startsWith('A'); });
    QCOMPARE(tani.recordCount(), 2);
    QCOMPARE(current(tani), QStringLiteral("A02"));
    QCOMPARE(texts(tani), QStringList({"A00", "A02"}));

    tani.clearFilter();
    QCOMPARE(tani.recordCount(), 3);
    QCOMPARE(texts(tani), QStringList({"A00", "B01", "A02"}));
}

void TestDataset::dataSourceReportsEveryStateChange()
{
    // Registering the metatype lets QSignalSpy store DatasetState arguments as QVariant values
    // that can be read back below.
    qRegisterMetaType<fb::DatasetState>();
    CompanyFixture f;
    fb::DataSource& source = f.module.Ds_Tani;
    QSignalSpy spy(&source, &fb::DataSource::stateChanged);
    fb::Dataset& tani = f.module.Tbl_Tani;
    tani.open();
    tani.insert();
    tani.post();
    tani.edit();
    tani.cancel();
    tani.edit();
    tani.fieldByName(QStringLiteral("TANI")).setString("A00");
    tani.refresh();
    tani.close();

    QList<DatasetState> states;
    for (const QList<QVariant>& arguments : spy)
        states << arguments.at(0).value<DatasetState>();
    using enum DatasetState;
    // Each call emits exactly one change: open to Browse, insert to Insert, post to Browse, edit
    // to Edit, cancel to Browse, edit to Edit, refresh storing the edit to Browse, and close to
    // Inactive.
    QCOMPARE(states, QList<DatasetState>({Browse, Insert, Browse, Edit, Browse, Edit, Browse, Inactive}));
    QCOMPARE(source.state(), Inactive);
}

void TestDataset::datasetsWorkAgainAfterReconnecting()
{
    CompanyFixture f;
    fb::Dataset& tani = f.module.Tbl_Tani;
    addDiagnoses(tani, {"A00"});
    // After the reconnect the dataset is closed and reopened. It reads back the row posted
    // earlier, and the next record takes key 2.
    f.module.Database.disconnect();
    f.module.Database.connect();

    tani.close();
    tani.open();
    QCOMPARE(texts(tani), QStringList({"A00"}));
    addDiagnoses(tani, {"B01"});
    QCOMPARE(tani.fieldByName(QStringLiteral("ID")).asInteger(), 2);
}

QTEST_GUILESS_MAIN(TestDataset)
#include "tst_dataset.moc"
