/*
 * Tests the single transaction that a data module shares across all its datasets. Posting a row
 * doesn't commit it, and a second connection counts rows to see what has actually been committed.
 * commitRetaining and rollbackRetaining act on every dataset at once, and the transaction stays
 * active afterwards. When the company module or the registry module is ended, what was posted is
 * committed and an edit that was never posted is dropped. A row locked by another connection makes
 * post fail and leaves the edit in place.
 */
#include "data/registry_data_module.h"
#include "support/caught_error.h"
#include "support/company_fixture.h"
#include "support/second_connection.h"

#include <QtTest>

// The one transaction a database has for the whole run, shared by all its datasets.
class TestTransaction : public QObject {
    Q_OBJECT

private slots:
    void commitRetainingMakesEveryDatasetsChangesPermanent();
    void rollbackRetainingUndoesEveryDatasetsChanges();
    void endingTheCompanyModuleCommits_data();
    void endingTheCompanyModuleCommits();
    void destroyingTheRegistryModuleCommits();
    void lockedRowFailsAtOnceAndKeepsTheEdit();

private:
    // Opens the dataset, appends one row with one text field and posts it. It does not commit, so
    // the row stays inside the shared transaction.
    static void addRow(fb::Dataset& dataset, const QString& field, const QString& text);
};

void TestTransaction::addRow(fb::Dataset& dataset, const QString& field, const QString& text)
{
    dataset.open();
    dataset.append();
    dataset.fieldByName(field).setString(text);
    dataset.post();
}

void TestTransaction::commitRetainingMakesEveryDatasetsChangesPermanent()
{
    CompanyFixture f;
    SecondConnection other(f.file());
    addRow(f.module.Tbl_Tani, QStringLiteral("TANI"), QStringLiteral("A00"));
    addRow(f.module.Tbl_Cari_Kart, QStringLiteral("UNVANI"), QStringLiteral("Ali"));
    // The rows are posted but not committed, so the second connection doesn't see them yet.
    QCOMPARE(other.count(QStringLiteral("TANI")), 0);
    QCOMPARE(other.count(QStringLiteral("CARI_KART")), 0);

    // A single commitRetaining commits the rows of both datasets. The datasets keep their state
    // and their current rows.
    f.module.Transaction.commitRetaining();
    QCOMPARE(other.count(QStringLiteral("TANI")), 1);
    QCOMPARE(other.count(QStringLiteral("CARI_KART")), 1);
    QVERIFY(f.module.Transaction.isActive());
    QCOMPARE(f.module.Tbl_Tani.state(), fb::DatasetState::Browse);
    QCOMPARE(f.module.Tbl_Cari_Kart.fieldByName(QStringLiteral("UNVANI")).asString(), QStringLiteral("Ali"));

    addRow(f.module.Tbl_Tani, QStringLiteral("TANI"), QStringLiteral("B01"));
    // A row posted after the commit is part of the next unit of work, so the other connection
    // still counts 1.
    QCOMPARE(other.count(QStringLiteral("TANI")), 1);
}

void TestTransaction::rollbackRetainingUndoesEveryDatasetsChanges()
{
    CompanyFixture f;
    fb::Dataset& tani = f.module.Tbl_Tani;
    fb::Dataset& customers = f.module.Tbl_Cari_Kart;
    addRow(tani, QStringLiteral("TANI"), QStringLiteral("A00"));
    addRow(customers, QStringLiteral("UNVANI"), QStringLiteral("Ali"));
    f.module.Transaction.commitRetaining();

    tani.edit();
    tani.fieldByName(QStringLiteral("TANI")).setString(QStringLiteral("A01"));
    tani.post();
    addRow(tani, QStringLiteral("TANI"), QStringLiteral("B01"));
    customers.remove();
    // Undoes the edit to A01, the new row B01 and the deleted customer, because none of them had
    // been committed.
    f.module.Transaction.rollbackRetaining();

    // The open datasets still hold their rows from before the rollback: A00 edited plus B01, and
    // no customer. Only a close and open fetches again.
    QCOMPARE(tani.recordCount(), 2);
    QCOMPARE(customers.recordCount(), 0);
    tani.close();
    tani.open();
    customers.close();
    customers.open();
    // After reopening, the committed state is back: one row A00 and the customer.
    QCOMPARE(tani.recordCount(), 1);
    QCOMPARE(tani.fieldByName(QStringLiteral("TANI")).asString(), QStringLiteral("A00"));
    QCOMPARE(customers.recordCount(), 1);

    addRow(tani, QStringLiteral("TANI"), QStringLiteral("C02"));
    f.module.Transaction.commitRetaining();
    SecondConnection other(f.file());
    // Counts A00 and C02, since the rows that were rolled back never got stored.
    QCOMPARE(other.count(QStringLiteral("TANI")), 2);
}

void TestTransaction::endingTheCompanyModuleCommits_data()
{
    QTest::addColumn<bool>("disconnectFirst");

    // Covers the two ways a company module can end: destroyed while still connected, or
    // disconnected first.
    QTest::newRow("module destroyed") << false;
    QTest::newRow("database disconnected") << true;
}

void TestTransaction::endingTheCompanyModuleCommits()
{
    QFETCH(bool, disconnectFirst);

    TestDatabases databases;
    const QString file = databases.createCompany();
    {
        InvoiceDataModule module;
        TestDatabases::login(module.Database);
        module.Database.setFileName(file);
        module.Database.connect();
        addRow(module.Tbl_Tani, QStringLiteral("TANI"), QStringLiteral("A00"));
        // An edit never stored is dropped, not committed.
        module.Tbl_Tani.edit();
        module.Tbl_Tani.fieldByName(QStringLiteral("TANI")).setString(QStringLiteral("A01"));
        // In both cases the posted A00 is committed and the pending A01 is thrown away.
        if (disconnectFirst)
            module.Database.disconnect();
    }
    SecondConnection other(file);
    // LIST over a single row gives just "A00", so the edit to A01 never arrived.
    QCOMPARE(other.scalar(QStringLiteral("SELECT LIST(TANI) FROM TANI")), QStringLiteral("A00"));
}

void TestTransaction::destroyingTheRegistryModuleCommits()
{
    TestDatabases databases;
    const QString file = databases.createRegistry();
    {
        // Destroying the registry module commits what was posted in both of its datasets.
        RegistryDataModule module;
        TestDatabases::login(module.Database);
        module.Database.setFileName(file);
        module.Database.connect();
        addRow(module.Tbl_Kullanici, QStringLiteral("KULLANICI_ADI"), QStringLiteral("ADMIN"));
        addRow(module.Tbl_Firma_Tanim, QStringLiteral("FIRMA_KODU"), QStringLiteral("01"));
    }
    SecondConnection other(file);
    QCOMPARE(other.count(QStringLiteral("KULLANICI")), 1);
    QCOMPARE(other.count(QStringLiteral("FIRMA_TANIM")), 1);
}

void TestTransaction::lockedRowFailsAtOnceAndKeepsTheEdit()
{
    CompanyFixture f;
    fb::Dataset& tani = f.module.Tbl_Tani;
    addRow(tani, QStringLiteral("TANI"), QStringLiteral("A00"));
    f.module.Transaction.commitRetaining();

    SecondConnection other(f.file());
    // The other connection changes the row without committing, so it holds the row's lock.
    other.execute(QStringLiteral("UPDATE TANI SET TANI = 'A09'"));

    tani.edit();
    tani.fieldByName(QStringLiteral("TANI")).setString(QStringLiteral("A01"));
    // post runs into that lock and throws while the other change is still uncommitted.
    const auto error = caughtError([&] { tani.post(); });
    QVERIFY(error);
    // The message starts with a Turkish line of its own and ends with the engine's text, which
    // mentions the conflict.
    const QString firstLine = error->message().section(QLatin1Char('\n'), 0, 0);
    QVERIFY2(firstLine.contains(u"başka bir kullanıcı"), qPrintable(firstLine));
    QVERIFY2(error->engineText().contains(QLatin1String("conflict")), qPrintable(error->engineText()));
    QVERIFY(error->message().endsWith(error->engineText()));
    // After the failure the dataset is still in Edit with A01, so the user's change is kept.
    QCOMPARE(tani.state(), fb::DatasetState::Edit);
    QCOMPARE(tani.fieldByName(QStringLiteral("TANI")).asString(), QStringLiteral("A01"));

    // Once the other change is committed, this edit is refused until it has been seen.
    other.commit();
    // Once the other change is committed, the first retry throws the changed-elsewhere message and
    // still keeps A01. The post after it goes through.
    QCOMPARE(caughtError([&] { tani.post(); })->message(), fb::changedElsewhereMessage());
    QCOMPARE(tani.fieldByName(QStringLiteral("TANI")).asString(), QStringLiteral("A01"));
    tani.post();
    f.module.Transaction.commitRetaining();
    // A01 replaced the other connection's A09.
    QCOMPARE(other.scalar(QStringLiteral("SELECT LIST(TANI) FROM TANI")), QStringLiteral("A01"));
}

QTEST_GUILESS_MAIN(TestTransaction)
#include "tst_transaction.moc"
