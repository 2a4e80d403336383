#include "data/fb/api.h"
#include "data/fb/database.h"
#include "data/fb/input_layout.h"
#include "data/fb/owned.h"
#include "data/fb/statement.h"
#include "data/fb/text_blob.h"
#include "data/fb/transaction.h"
#include "support/caught_error.h"
#include "support/test_databases.h"

#include <QtTest>

namespace {

// Stands in for a reference-counted interface of the engine and counts its releases.
struct CountedInterface {
    int releases = 0;
    int release() { return ++releases, 0; }
};

// Stands in for a builder or status object, which is disposed of instead.
struct DisposableInterface {
    int disposals = 0;
    void dispose() { ++disposals; }
};

} // namespace

// Engine interfaces are given back exactly once, also when a call in between throws.
class TestOwnedHandles : public QObject {
    Q_OBJECT

private slots:
    void holderReleasesExactlyOnce();
    void holderDisposesOfBuilders();
    void failedLayoutThrows_data();
    void failedLayoutThrows();
    void failedFetchLeavesStatementUsable();
    void failedBlobReadThrows_data();
    void failedBlobReadThrows();

private:
    // A new empty database, connected.
    static void createDatabase(const TestDatabases& databases, fb::Database& database);
};

void TestOwnedHandles::createDatabase(const TestDatabases& databases, fb::Database& database)
{
    TestDatabases::login(database);
    database.setFileName(databases.path(QStringLiteral("BLOB.FDB")));
    database.create();
}

void TestOwnedHandles::holderReleasesExactlyOnce()
{
    CountedInterface first, second;
    {
        fb::Owned held(&first);
        fb::Owned<CountedInterface> moved(std::move(held));
        QVERIFY(!held);
        QCOMPARE(moved.get(), &first);
        QCOMPARE(first.releases, 0);
    }
    QCOMPARE(first.releases, 1);

    first.releases = 0;
    {
        fb::Owned target(&first);
        fb::Owned source(&second);
        target = std::move(source);
        QCOMPARE(first.releases, 1);
        target.reset();
        target.reset();
        QCOMPARE(second.releases, 1);
    }
    QCOMPARE(first.releases, 1);
    QCOMPARE(second.releases, 1);

    // After commit, detach, close or free the engine has given the interface back itself.
    first.releases = 0;
    {
        fb::Owned ended(&first);
        QCOMPARE(ended.letGo(), &first);
        QVERIFY(!ended);
    }
    QCOMPARE(first.releases, 0);

    first.releases = 0;
    try {
        const fb::Owned held(&first);
        throw fb::Error(QStringLiteral("bir çağrı başarısız"));
    } catch (const fb::Error&) {
    }
    QCOMPARE(first.releases, 1);
}

void TestOwnedHandles::holderDisposesOfBuilders()
{
    DisposableInterface builder;
    {
        const fb::Owned held(&builder);
    }
    QCOMPARE(builder.disposals, 1);
}

void TestOwnedHandles::failedLayoutThrows_data()
{
    QTest::addColumn<unsigned>("serverParameters");
    QTest::addColumn<unsigned>("wireType");
    QTest::addColumn<unsigned>("wires");

    // Both fail after the builder was made, while it is filled or turned into metadata.
    QTest::newRow("more parameters than the statement has") << 1u << unsigned(SQL_LONG) << 2u;
    QTest::newRow("type the engine does not know") << 1u << 4000u << 1u;
}

void TestOwnedHandles::failedLayoutThrows()
{
    QFETCH(unsigned, serverParameters);
    QFETCH(unsigned, wireType);
    QFETCH(unsigned, wires);

    const fb::Owned server(fb::invoke([&](auto* status) {
        const fb::Owned builder(fb::master()->getMetadataBuilder(status, serverParameters));
        for (unsigned i = 0; i < serverParameters; ++i) {
            builder->setType(status, i, SQL_LONG | 1);
            builder->setLength(status, i, 4);
        }
        return builder->getMetadata(status);
    }));
    const std::vector<fb::WireType> types(wires, fb::WireType{wireType, 0, 4});

    const auto error = caughtError([&] { (void)fb::layoutInput(server.get(), types); });
    QVERIFY(error);
    QVERIFY(!error->engineText().isEmpty());

    // The server's description is still whole: a layout that fits it still works.
    const fb::InputLayout layout =
        fb::layoutInput(server.get(), std::vector<fb::WireType>(serverParameters, fb::WireType{SQL_LONG, 0, 4}));
    QVERIFY(layout.metadata);
    QCOMPARE(layout.offsets.size(), size_t(serverParameters));
}

void TestOwnedHandles::failedFetchLeavesStatementUsable()
{
    TestDatabases databases;
    fb::Database database;
    createDatabase(databases, database);
    {
        fb::Transaction transaction(database);
        const auto run = [&](const QString& sql) {
            fb::Statement(database, transaction, sql, fb::Statement::Parameters::Raw).execute({});
            transaction.commitRetaining();
        };
        run(QStringLiteral("CREATE TABLE NOTLAR (ID INTEGER, METIN BLOB SUB_TYPE TEXT CHARACTER SET SJIS_0208)"));
        // Bytes that are no Shift-JIS text, stored as they are: the engine fails in the middle
        // of the fetch, while it turns the blob into UTF-8 for the row.
        run(QStringLiteral("INSERT INTO NOTLAR VALUES (1, CAST(CAST(x'41FF8142' AS BLOB SUB_TYPE BINARY) "
                           "AS BLOB SUB_TYPE TEXT CHARACTER SET SJIS_0208))"));
        run(QStringLiteral("INSERT INTO NOTLAR VALUES (2, 'Kontrol notu')"));

        fb::Statement query(database, transaction, QStringLiteral("SELECT METIN FROM NOTLAR WHERE ID = :ID"));
        const auto error = caughtError([&] { (void)query.fetchAll({fb::Value::integer(1)}); });
        QVERIFY(error);
        QVERIFY2(error->engineText().contains(QLatin1String("transliterate")), qPrintable(error->message()));

        const auto rows = query.fetchAll({fb::Value::integer(2)});
        QCOMPARE(rows.size(), size_t(1));
        QCOMPARE(rows[0][0].asString(), QStringLiteral("Kontrol notu"));
        transaction.commit();
    }
    database.disconnect();
    QVERIFY(!database.isConnected());
}

void TestOwnedHandles::failedBlobReadThrows_data()
{
    QTest::addColumn<bool>("undoneBlob"); // else an id that names no blob

    QTest::newRow("id of no blob") << false;
    QTest::newRow("blob of an undone transaction") << true;
}

void TestOwnedHandles::failedBlobReadThrows()
{
    QFETCH(bool, undoneBlob);

    TestDatabases databases;
    fb::Database database;
    createDatabase(databases, database);
    fb::Transaction transaction(database);
    Firebird::IAttachment* attachment = database.attachment();
    // Long enough for several segments, with characters of more than one byte.
    const QString text = QStringLiteral("Şişli Çağlayan ").repeated(3000);
    ISC_QUAD id{12345, 67890};
    if (undoneBlob) {
        id = fb::createTextBlob(attachment, transaction.handle(), text);
        QCOMPARE(fb::readTextBlob(attachment, transaction.handle(), id), text);
        transaction.rollback();
    }

    const auto error = caughtError([&] { (void)fb::readTextBlob(attachment, transaction.handle(), id); });
    QVERIFY(error);
    QVERIFY(!error->engineText().isEmpty());

    const ISC_QUAD kept = fb::createTextBlob(attachment, transaction.handle(), text);
    QCOMPARE(fb::readTextBlob(attachment, transaction.handle(), kept), text);
    transaction.commit();
    database.disconnect();
    QVERIFY(!database.isConnected());
}

QTEST_GUILESS_MAIN(TestOwnedHandles)
#include "tst_owned_handles.moc"
