/*
 * Checks that a key taken from a generator when a record is started is not reused once that record
 * is dropped, and that company and user records draw from one sequence. startRecord opens a
 * dataset, starts an insert and reads the ID that is already filled in at that point, so each call
 * uses up one generator value.
 */
#include "support/company_fixture.h"
#include "support/registry_fixture.h"

#include <QtTest>

// Keys come from generators when a record is started and are never handed out twice.
class TestKeys : public QObject {
    Q_OBJECT

private slots:
    void droppedKeysLeaveGaps_data();
    void droppedKeysLeaveGaps();
    void companiesAndUsersShareOneSequence();

private:
    static qint64 startRecord(fb::Dataset& dataset);
};

qint64 TestKeys::startRecord(fb::Dataset& dataset)
{
    dataset.open();
    dataset.insert();
    return dataset.fieldByName(QStringLiteral("ID")).asInteger();
}

void TestKeys::droppedKeysLeaveGaps_data()
{
    QTest::addColumn<QString>("fate"); // what becomes of the first record

    QTest::newRow("cancelled before it is stored") << "cancel";
    QTest::newRow("stored, then rolled back") << "rollback";
    QTest::newRow("stored, then deleted and committed") << "delete";
}

void TestKeys::droppedKeysLeaveGaps()
{
    QFETCH(QString, fate);

    CompanyFixture f;
    fb::Dataset& customers = f.module.Tbl_Cari_Kart;
    // Whatever becomes of this first record, the next start must get first + 1, leaving its key as
    // a gap.
    const qint64 first = startRecord(customers);
    if (fate == QLatin1String("cancel")) {
        customers.cancel();
    } else {
        customers.post();
        if (fate == QLatin1String("delete"))
            customers.remove();
        if (fate == QLatin1String("rollback"))
            f.module.Transaction.rollbackRetaining();
        else
            f.module.Transaction.commitRetaining();
        // Closed here so that startRecord opens the dataset again after the transaction ends.
        customers.close();
    }

    QCOMPARE(startRecord(customers), first + 1);
    customers.post();
    // Only the second record is stored in each case: the cancelled one never reached the table,
    // the rollback undid one, and the delete removed one.
    QCOMPARE(customers.recordCount(), 1);
}

void TestKeys::companiesAndUsersShareOneSequence()
{
    RegistryFixture f;
    // Keys keep counting up across the two tables: company, company + 1, company + 2, and the
    // cancelled company start still uses up its value, so the next user gets company + 3.
    const qint64 company = startRecord(f.module.Tbl_Firma_Tanim);
    QCOMPARE(startRecord(f.module.Tbl_Kullanici), company + 1);
    f.module.Tbl_Kullanici.post();
    f.module.Tbl_Firma_Tanim.post();
    QCOMPARE(startRecord(f.module.Tbl_Firma_Tanim), company + 2);
    f.module.Tbl_Firma_Tanim.cancel();
    QCOMPARE(startRecord(f.module.Tbl_Kullanici), company + 3);
}

QTEST_GUILESS_MAIN(TestKeys)
#include "tst_keys.moc"
