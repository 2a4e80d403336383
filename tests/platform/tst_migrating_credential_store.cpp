/*
 * Checks that a MigratingCredentialStore over a current and an earlier MemoryCredentialStore reads
 * the current store first. When only the earlier store holds a key, the read returns that value,
 * copies it into the current store and clears it from the earlier one. When the current store
 * refuses writes, the value is still returned but stays where it was. Removing a key through the
 * wrapper leaves neither store answering a read of it.
 */
#include "platform/migrating_credential_store.h"
#include "support/memory_credential_store.h"

#include <QtTest>

using platform::MemoryCredentialStore;
using platform::MigratingCredentialStore;

// A remembered password kept under the earlier service name must survive the rename.
class TestMigratingCredentialStore : public QObject {
    Q_OBJECT

private slots:
    void readMovesWhatOnlyTheEarlierNameHolds_data();
    void readMovesWhatOnlyTheEarlierNameHolds();
    void removeForgetsBoth();
};

void TestMigratingCredentialStore::readMovesWhatOnlyTheEarlierNameHolds_data()
{
    QTest::addColumn<QString>("current"); // empty: nothing stored
    QTest::addColumn<QString>("earlier");
    QTest::addColumn<bool>("currentWritable");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("currentAfter");
    QTest::addColumn<QString>("earlierAfter");

    // clang-format off
    QTest::newRow("current name wins") << "yeni" << "eski" << true << "yeni" << "yeni" << "eski";
    QTest::newRow("earlier name moved") << "" << "eski" << true << "eski" << "eski" << "";
    // With the current store unwritable, the read still yields the earlier value, and the earlier
    // store keeps it because nothing landed in the current one.
    QTest::newRow("kept when it cannot move") << "" << "eski" << false << "eski" << "" << "eski";
    QTest::newRow("nowhere") << "" << "" << true << "" << "" << "";
    // clang-format on
}

void TestMigratingCredentialStore::readMovesWhatOnlyTheEarlierNameHolds()
{
    QFETCH(QString, current);
    QFETCH(QString, earlier);
    QFETCH(bool, currentWritable);
    QFETCH(QString, read);
    QFETCH(QString, currentAfter);
    QFETCH(QString, earlierAfter);

    const QString key = QStringLiteral("DEMO/admin");
    MemoryCredentialStore currentStore;
    MemoryCredentialStore earlierStore;
    if (!current.isEmpty())
        currentStore.write(key, current);
    if (!earlier.isEmpty())
        earlierStore.write(key, earlier);
    // The flag is set only after the setup writes, so those writes are never refused.
    currentStore.available = currentWritable;
    MigratingCredentialStore store(currentStore, earlierStore);

    QCOMPARE(store.read(key).value_or(QString()), read);
    // The flag is restored before the current store is inspected directly, so it only governs what
    // the wrapper did.
    currentStore.available = true;
    QCOMPARE(currentStore.read(key).value_or(QString()), currentAfter);
    QCOMPARE(earlierStore.read(key).value_or(QString()), earlierAfter);
}

void TestMigratingCredentialStore::removeForgetsBoth()
{
    const QString key = QStringLiteral("DEMO/admin");
    MemoryCredentialStore currentStore;
    MemoryCredentialStore earlierStore;
    currentStore.write(key, QStringLiteral("yeni"));
    earlierStore.write(key, QStringLiteral("eski"));
    MigratingCredentialStore store(currentStore, earlierStore);

    store.remove(key);

    QVERIFY(!store.read(key));
}

QTEST_GUILESS_MAIN(TestMigratingCredentialStore)
#include "tst_migrating_credential_store.moc"
