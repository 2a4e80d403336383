/*
 * Tests the invoice headers dataset while it reads rows by key, to show that moves, edits,
 * refreshes and transaction ends keep the current row and the row list correct. init stores seven
 * headers, each with a diagnosis text, commits, and reopens the headers with a page of two;
 * reopenReadingKeys reopens them with a given number of keys per read. run turns one step string
 * into a dataset call or into a change made through a second connection. The table-driven test
 * then checks the current name, row, end flag and full list after all keys are read. The other
 * tests cover last before the total is known, keys arriving through the event loop, text read per
 * row, filters, save and cancel, a single-header open and the index added when an older company
 * database is upgraded.
 */
#include "data/schema_setup.h"
#include "support/company_fixture.h"
#include "support/second_connection.h"

#include <QtTest>

// The invoice headers as a keyset read two rows a page, so that every step below crosses
// page boundaries: seven headers H0..H6 make four pages. The operations run again with the
// keys read two at a time, so that they also cross the gap between the keys read from the
// start and from the end.
class TestKeyset : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void operationsKeepTheirEffect_data();
    void operationsKeepTheirEffect();
    void lastAndPriorBeforeTheTotalIsKnown();
    void keysArriveBetweenEventsAndTheCurrentStays();
    void diagnosisTextIsReadForTheRowAskedFor();
    void filterReadsEveryRowAndClearingReturnsToTheKeyset();
    void saveKeepsCurrentHeaderAndLine();
    void cancelUndoesAddedAndDeletedHeadersAndKeepsCurrent();
    void openSingleHoldsOnlyThatHeader();
    void olderCompanyGainsTheDescendingIndexOnce();

private:
    fb::Dataset& headers() { return m_fixture->module.Tbl_Fatura_Ust; }
    fb::Dataset& lines() { return m_fixture->module.Tbl_Fatura_Alt; }
    QString name() { return headers().fieldByName(QStringLiteral("UNVANI")).asString(); }
    QStringList shownNames();
    void run(const QString& step);
    // What "Kaydet" and "Vazgeç" read again once the transaction has ended.
    void refreshAfterTransaction();
    void reopenReadingKeys(int chunk);

    // Owned fixture, built again in init and dropped in cleanup, so each test starts from a fresh
    // database.
    std::unique_ptr<CompanyFixture> m_fixture;
    // Keys of H0..H6 in creation order; steps and tests name a header by its index here, so
    // locateKey:4 finds H4.
    std::vector<qint64> m_keys;
};

void TestKeyset::init()
{
    m_fixture = std::make_unique<CompanyFixture>();
    m_keys.clear();
    for (int i = 0; i < 7; ++i) {
        m_keys.push_back(m_fixture->addHeader(QStringLiteral("H%1").arg(i)));
        // The edit acts on the header that addHeader just stored and gives it the text "H<i> tanı"
        // that later tests compare.
        headers().edit();
        headers().fieldByName(QStringLiteral("TANI_ADI")).setString(QStringLiteral("H%1 tanı").arg(i));
        headers().post();
    }
    // Committed so the reopened dataset and the second connections used by steps see all seven
    // headers.
    m_fixture->module.Transaction.commitRetaining();
    headers().close();
    // Closed and reopened around the new page size, so the seven rows are read in pages 0-1, 2-3,
    // 4-5 and 6.
    headers().setPageSize(2);
    headers().open();
    lines().open();
}

void TestKeyset::reopenReadingKeys(int chunk)
{
    // The key chunk is set while the dataset is closed, and open then reads keys that many at a
    // time; 4096 takes all seven keys in one read.
    headers().close();
    headers().setKeyChunk(chunk);
    headers().open();
}

void TestKeyset::cleanup()
{
    m_fixture.reset();
}

// Every row as the grids read it, page by page.
QStringList TestKeyset::shownNames()
{
    // Each cell is read through value by row index, without moving the current row, so listing
    // leaves the position as it was.
    const int column = headers().fieldIndex(QStringLiteral("UNVANI"));
    QStringList names;
    for (int row = 0; row < headers().recordCount(); ++row)
        names << headers().value(row, column).asString();
    return names;
}

void TestKeyset::run(const QString& step)
{
    // A step is "op" or "op:arg"; section from field 1 keeps everything after the first colon.
    const QString op = step.section(QLatin1Char(':'), 0, 0);
    const QString arg = step.section(QLatin1Char(':'), 1);
    fb::Dataset& d = headers();
    if (op == "first")
        d.first();
    else if (op == "last")
        d.last();
    else if (op == "next")
        d.next();
    else if (op == "prior")
        d.prior();
    else if (op == "moveTo")
        d.moveTo(arg.toInt());
    else if (op == "locateKey")
        QVERIFY(d.locate(QStringLiteral("ID"), fb::Value::integer(m_keys.at(size_t(arg.toInt())))));
    else if (op == "locateName")
        QVERIFY(d.locate(QStringLiteral("UNVANI"), fb::Value(arg)));
    else if (op == "insert" || op == "append") {
        // Insert puts the new row at the current position and append puts it at the end, as the
        // expected lists show.
        op == "insert" ? d.insert() : d.append();
        d.fieldByName(QStringLiteral("UNVANI")).setString(arg);
        d.post();
    } else if (op == "delete")
        d.remove();
    else if (op == "refresh")
        d.refresh();
    else if (op == "fullRefresh")
        d.fullRefresh();
    else if (op == "otherAdds") {
        // The other connection takes its ID from the same generator and commits, so the dataset
        // can find the row on a full refresh.
        SecondConnection other(m_fixture->file());
        other.execute(QStringLiteral("INSERT INTO SATIS_FATURASI_UST (ID, UNVANI) "
                                     "VALUES (GEN_ID(GEN_SATIS_FATURASI_UST_ID, 1), '%1')")
                          .arg(arg));
        other.commit();
    } else if (op == "otherRenamesCurrent") {
        SecondConnection other(m_fixture->file());
        // Renames the current header behind this dataset's back, using the ID of the current row;
        // the refresh step has to reread it.
        other.execute(QStringLiteral("UPDATE SATIS_FATURASI_UST SET UNVANI = '%1' WHERE ID = %2")
                          .arg(arg)
                          .arg(d.fieldByName(QStringLiteral("ID")).asInteger()));
        other.commit();
    } else
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
}

void TestKeyset::operationsKeepTheirEffect_data()
{
    QTest::addColumn<int>("keyChunk");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("eof");
    QTest::addColumn<QStringList>("shown");
    const QStringList all{"H0", "H1", "H2", "H3", "H4", "H5", "H6"};
    // Every case with all keys read at once, and with two keys read at a time.
    for (const int chunk : {4096, 2}) {
        // Adds the key chunk to each row and adds a suffix to the names of chunk-2 rows, so each
        // case has two distinct rows.
        const auto newRow = [chunk](const char* name) -> QTestData& {
            const QString suffix = chunk == 2 ? QStringLiteral(", keys two at a time") : QString();
            return QTest::newRow(qPrintable(QString::fromLatin1(name) + suffix)) << chunk;
        };
        // clang-format off
    newRow("opened on the first")    << QStringList{}                                      << "H0" << 0 << false << all;
    // Eight nexts starting from H0 run past the last row: H6 stays current and eof is set.
    newRow("next past the end")      << QStringList(8, "next")                             << "H6" << 6 << true  << all;
    // Starting from the last row, three priors land on H3 at row 3; with two keys per read this
    // walks into keys not yet read.
    newRow("last then prior")        << QStringList{"last", "prior", "prior", "prior"}     << "H3" << 3 << false << all;
    newRow("prior before the start") << QStringList{"moveTo:1", "prior", "prior"}          << "H0" << 0 << false << all;
    newRow("first after last")       << QStringList{"last", "first"}                       << "H0" << 0 << false << all;
    newRow("moveTo a far page")      << QStringList{"moveTo:5"}                            << "H5" << 5 << false << all;
    newRow("locate by key")          << QStringList{"locateKey:4"}                         << "H4" << 4 << false << all;
    newRow("locate by other field")  << QStringList{"locateName:H5"}                       << "H5" << 5 << false << all;
    // Inserting at row 2 puts N before H2, and N stays current at row 2.
    newRow("insert on a page edge")  << QStringList{"moveTo:2", "insert:N"}                << "N"  << 2 << false
                                            << QStringList{"H0", "H1", "N", "H2", "H3", "H4", "H5", "H6"};
    // After the insert every later header moves down one row, so H5 is found at row 6.
    newRow("locate past an insert")  << QStringList{"moveTo:1", "insert:N", "locateKey:5"} << "H5" << 6 << false
                                            << QStringList{"H0", "N", "H1", "H2", "H3", "H4", "H5", "H6"};
    newRow("append")                 << QStringList{"moveTo:1", "append:N"}                << "N"  << 7 << false
                                            << QStringList{"H0", "H1", "H2", "H3", "H4", "H5", "H6", "N"};
    // Deleting H3 makes the next row, H4, current at the same row 3.
    newRow("delete hands on to next")<< QStringList{"moveTo:3", "delete"}                  << "H4" << 3 << false
                                            << QStringList{"H0", "H1", "H2", "H4", "H5", "H6"};
    // Deleting the last row hands over to the row before it, H5 at row 5.
    newRow("delete the last")        << QStringList{"last", "delete"}                      << "H5" << 5 << false
                                            << QStringList{"H0", "H1", "H2", "H3", "H4", "H5"};
    // Starting at H1, delete leaves H2, a second delete leaves H3, and next reaches H4 at row 2 of
    // H0, H3, H4, H5, H6.
    newRow("delete twice")           << QStringList{"moveTo:1", "delete", "delete", "next"} << "H4" << 2 << false
                                            << QStringList{"H0", "H3", "H4", "H5", "H6"};
    newRow("refresh rereads")        << QStringList{"moveTo:4", "otherRenamesCurrent:R", "refresh"} << "R" << 4 << false
                                            << QStringList{"H0", "H1", "H2", "H3", "R", "H5", "H6"};
    // After H1 is deleted, row 4 holds H5, and the full refresh keeps H5 current by its key.
    newRow("full refresh by key")    << QStringList{"moveTo:1", "delete", "moveTo:4", "fullRefresh"} << "H5" << 4 << false
                                            << QStringList{"H0", "H2", "H3", "H4", "H5", "H6"};
    // X is listed after H6, and the current H3 stays at row 3.
    newRow("another adds a row")     << QStringList{"moveTo:3", "otherAdds:X", "fullRefresh"} << "H3" << 3 << false
                                            << QStringList{"H0", "H1", "H2", "H3", "H4", "H5", "H6", "X"};
    // After the refresh, last reaches X at row 7 with eof set.
    newRow("and it is last")         << QStringList{"otherAdds:X", "fullRefresh", "last"}  << "X"  << 7 << true
                                            << QStringList{"H0", "H1", "H2", "H3", "H4", "H5", "H6", "X"};
        // clang-format on
    }
}

void TestKeyset::operationsKeepTheirEffect()
{
    QFETCH(int, keyChunk);
    QFETCH(QStringList, steps);
    QFETCH(QString, current);
    QFETCH(int, row);
    QFETCH(bool, eof);
    QFETCH(QStringList, shown);
    // Each case reopens the dataset with its key chunk before running the steps.
    reopenReadingKeys(keyChunk);
    for (const QString& step : steps) {
        run(step);
        // QVERIFY and QFAIL inside run only return from run, so the loop itself has to stop once a
        // step has failed.
        if (QTest::currentTestFailed())
            return;
    }
    // The name is checked before and after readAllKeys, because rows counted from the end take
    // their true positions at that point and the current row must not change.
    QCOMPARE(name(), current);
    // Positions counted from the end become true ones once every key is read.
    headers().readAllKeys();
    QCOMPARE(name(), current);
    QCOMPARE(headers().currentRow(), row);
    QCOMPARE(headers().eof(), eof);
    // Only the seven original headers have a diagnosis text; N, R and X were stored without one.
    if (current.startsWith(QLatin1Char('H')))
        QCOMPARE(headers().fieldByName(QStringLiteral("TANI_ADI")).asString(), current + QStringLiteral(" tanı"));
    QCOMPARE(headers().recordCount(), shown.size());
    QCOMPARE(shownNames(), shown);
    QCOMPARE(name(), current);
}

void TestKeyset::lastAndPriorBeforeTheTotalIsKnown()
{
    reopenReadingKeys(2);
    // With two keys per read, only the first two and the last two keys are known, so the count is
    // 4 and H2..H4 are missing.
    QCOMPARE(headers().recordCount(), 4);
    QCOMPARE(shownNames(), QStringList({"H0", "H1", "H5", "H6"}));
    // last reaches H6 straight from the keys read at the end, and its diagnosis text is read as
    // well.
    headers().last();
    QVERIFY(headers().eof());
    QCOMPARE(name(), QStringLiteral("H6"));
    QCOMPARE(headers().fieldByName(QStringLiteral("TANI_ADI")).asString(), QStringLiteral("H6 tanı"));
    // Each prior moves into the middle that has not been read yet: H5, then H4, then H3.
    for (const char* expected : {"H5", "H4", "H3"}) {
        headers().prior();
        QCOMPARE(name(), QString::fromLatin1(expected));
    }
    QVERIFY(!headers().bof());
    // Rows here are counted before all keys are known, yet two rows back from H3 still reaches H1,
    // which has its true row 1 once readAllKeys is done.
    headers().moveTo(headers().currentRow() - 2);
    QCOMPARE(name(), QStringLiteral("H1"));
    headers().readAllKeys();
    QCOMPARE(headers().currentRow(), 1);
    QCOMPARE(shownNames(), QStringList({"H0", "H1", "H2", "H3", "H4", "H5", "H6"}));
}

void TestKeyset::keysArriveBetweenEventsAndTheCurrentStays()
{
    reopenReadingKeys(2);
    headers().last();
    QVERIFY(!headers().hasAllKeys());
    QSignalSpy inserted(&headers(), &fb::Dataset::rowInserted);
    // After last, the remaining keys are expected to arrive while the event loop runs; the loop
    // gives this up to ten turns and stops once all seven rows are present.
    for (int turn = 0; turn < 10 && headers().recordCount() < 7; ++turn)
        QCoreApplication::processEvents();
    QVERIFY(headers().hasAllKeys());
    // H2, H3 and H4 arrive as three inserted rows, and H6 stays current, now at its true row 6.
    QCOMPARE(inserted.count(), 3);
    QCOMPARE(shownNames(), QStringList({"H0", "H1", "H2", "H3", "H4", "H5", "H6"}));
    QCOMPARE(name(), QStringLiteral("H6"));
    QCOMPARE(headers().currentRow(), 6);
}

void TestKeyset::diagnosisTextIsReadForTheRowAskedFor()
{
    const int diagnosis = headers().fieldIndex(QStringLiteral("TANI_ADI"));
    // A row that has only been listed holds a null blob in rowValues; value reads that row's text
    // when it is asked for.
    QVERIFY2(headers().rowValues(5)[size_t(diagnosis)].isNull(), "a row only shown has no text blob yet");
    QCOMPARE(headers().value(5, diagnosis).asString(), QStringLiteral("H5 tanı"));

    // An edited text survives the post and a full refresh, and H2 stays the current header.
    headers().moveTo(2);
    headers().edit();
    headers().fieldByName(QStringLiteral("TANI_ADI")).setString(QStringLiteral("yeni tanı"));
    headers().post();
    headers().fullRefresh();
    QCOMPARE(headers().fieldByName(QStringLiteral("TANI_ADI")).asString(), QStringLiteral("yeni tanı"));
    QCOMPARE(name(), QStringLiteral("H2"));
}

void TestKeyset::filterReadsEveryRowAndClearingReturnsToTheKeyset()
{
    const int column = headers().fieldIndex(QStringLiteral("UNVANI"));
    headers().moveTo(5);
    // Names are compared as strings, so H3..H6 pass the filter; the current H5 stays current and
    // its text can be read.
    headers().setFilter([column](const fb::Row& row) { return row[size_t(column)].asString() >= "H3"; });
    QCOMPARE(shownNames(), QStringList({"H3", "H4", "H5", "H6"}));
    QCOMPARE(name(), QStringLiteral("H5"));
    QCOMPARE(headers().fieldByName(QStringLiteral("TANI_ADI")).asString(), QStringLiteral("H5 tanı"));

    // next moves to H6 inside the filter, and clearing the filter brings back the full list with
    // H6 at its row 6.
    headers().next();
    headers().clearFilter();
    QCOMPARE(shownNames(), QStringList({"H0", "H1", "H2", "H3", "H4", "H5", "H6"}));
    QCOMPARE(name(), QStringLiteral("H6"));
    QCOMPARE(headers().currentRow(), 6);
}

void TestKeyset::refreshAfterTransaction()
{
    // Rereads the lines first and then lets the headers reread after the transaction, as the save
    // and cancel steps do.
    lines().fullRefresh();
    headers().refreshAfterTransaction();
}

void TestKeyset::saveKeepsCurrentHeaderAndLine()
{
    // Inserting N at row 2 shifts the rest down one, so row 4 is H3, whose key m_keys[3] then gets
    // two lines.
    headers().moveTo(2);
    headers().insert();
    headers().fieldByName(QStringLiteral("UNVANI")).setString(QStringLiteral("N"));
    headers().post();
    headers().moveTo(4);
    m_fixture->addLine(m_keys[3], "1", "10");
    m_fixture->addLine(m_keys[3], "2", "20");
    lines().first();
    // H5, now at row 6, is renamed and left in edit when the dataset moves back to row 4; the
    // checks expect the rename to be stored by the commit.
    headers().moveTo(6);
    headers().edit();
    headers().fieldByName(QStringLiteral("UNVANI")).setString(QStringLiteral("H5 yeni"));
    headers().moveTo(4);
    m_fixture->module.Transaction.commitRetaining();
    refreshAfterTransaction();

    // After the commit, H3 stays current at row 3 because N is now listed last, and the first of
    // its two lines stays current.
    QCOMPARE(name(), QStringLiteral("H3"));
    QCOMPARE(headers().currentRow(), 3);
    QCOMPARE(lines().recordCount(), 2);
    QCOMPARE(lines().currentRow(), 0);
    QCOMPARE(shownNames(), QStringList({"H0", "H1", "H2", "H3", "H4", "H5 yeni", "H6", "N"}));
    QCOMPARE(headers().value(5, headers().fieldIndex(QStringLiteral("UNVANI"))).asString(), QStringLiteral("H5 yeni"));
    // H3 with its two lines is expected to show a total of 50.00.
    QCOMPARE(headers().fieldByName(QStringLiteral("GENEL_TOPLAM")).asString(), QStringLiteral("50.00"));
}

void TestKeyset::cancelUndoesAddedAndDeletedHeadersAndKeepsCurrent()
{
    headers().moveTo(3);
    m_fixture->addLine(m_keys[3], "1", "10");
    m_fixture->addLine(m_keys[3], "2", "20");
    m_fixture->module.Transaction.commitRetaining();
    lines().last();
    // In one transaction H1 is deleted and a blank header is inserted and posted, while H3 with
    // its last line is made current.
    headers().moveTo(1);
    headers().remove();
    headers().insert();
    headers().post();
    headers().locate(QStringLiteral("ID"), fb::Value::integer(m_keys[3]));
    QCOMPARE(headers().currentRow(), 3);
    lines().last();
    m_fixture->module.Transaction.rollbackRetaining();
    refreshAfterTransaction();

    // The rollback brings H1 back and drops the blank header, and H3 with its second line stays
    // current.
    QCOMPARE(shownNames(), QStringList({"H0", "H1", "H2", "H3", "H4", "H5", "H6"}));
    QCOMPARE(name(), QStringLiteral("H3"));
    QCOMPARE(headers().currentRow(), 3);
    QCOMPARE(lines().recordCount(), 2);
    QCOMPARE(lines().currentRow(), 1);

    // A header inserted after H6 and then rolled back hands the current row to H6.
    headers().locate(QStringLiteral("ID"), fb::Value::integer(m_keys[6]));
    headers().insert();
    headers().post();
    m_fixture->module.Transaction.rollbackRetaining();
    refreshAfterTransaction();
    QVERIFY2(headers().currentRow() == 6 && name() == QStringLiteral("H6"),
             "an undone new header hands on to its neighbour");
    QCOMPARE(headers().recordCount(), 7);
}

void TestKeyset::openSingleHoldsOnlyThatHeader()
{
    // Opens only the header with this key, and refresh and full refresh keep it at one row.
    headers().openSingle(fb::Value::integer(m_keys[4]));
    QCOMPARE(headers().recordCount(), 1);
    QCOMPARE(name(), QStringLiteral("H4"));
    QCOMPARE(headers().fieldByName(QStringLiteral("TANI_ADI")).asString(), QStringLiteral("H4 tanı"));
    headers().refresh();
    headers().fullRefresh();
    QCOMPARE(headers().recordCount(), 1);

    // A key 100 past the last stored one matches no header, so the dataset is empty.
    headers().openSingle(fb::Value::integer(m_keys[6] + 100));
    QVERIFY(headers().isEmpty());
}

void TestKeyset::olderCompanyGainsTheDescendingIndexOnce()
{
    const QString index = QStringLiteral("SATIS_FATURASI_UST_ID_DESC");
    QString schema = data::companySchema();
    // Builds an older company database from the schema with the descending index statement cut
    // out, then expects no such index before the upgrade and exactly one after running the upgrade
    // twice.
    const qsizetype at = schema.indexOf(QStringLiteral("CREATE DESCENDING INDEX ") + index);
    QVERIFY(at >= 0);
    // Removes the text from CREATE through its closing semicolon.
    schema.remove(at, schema.indexOf(QLatin1Char(';'), at) - at + 1);
    fb::Database older;
    TestDatabases::login(older);
    older.setFileName(m_fixture->databases.path(QStringLiteral("OLDER.FDB")));
    data::createDatabase(older, schema);
    const QString descending =
        QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = '%1' AND RDB$INDEX_TYPE = 1")
            .arg(index);
    QCOMPARE(SecondConnection(older.fileName()).scalar(descending), QStringLiteral("0"));
    data::upgradeCompany(older);
    data::upgradeCompany(older);
    QCOMPARE(SecondConnection(older.fileName()).scalar(descending), QStringLiteral("1"));
}

QTEST_GUILESS_MAIN(TestKeyset)
#include "tst_keyset.moc"
