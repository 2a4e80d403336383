/*
 * Checks how fb::Database reports failures to connect or to create, and that disconnecting is
 * harmless when not connected. Each case works under a fresh TestDatabases and inspects the thrown
 * error's Turkish message and the engine text it ends with.
 */
#include "data/fb/database.h"
#include "data/schema_setup.h"
#include "support/caught_error.h"
#include "support/test_databases.h"

#include <QtTest>

// Connecting to and creating database files, and what the user reads when it fails.
class TestDatabase : public QObject {
    Q_OBJECT

private slots:
    void connectFailureExplainsInTurkish_data();
    void connectFailureExplainsInTurkish();
    void disconnectWhenClosedDoesNothing();
    void createRefusesExistingFile();
};

void TestDatabase::connectFailureExplainsInTurkish_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content"); // written to the file first; null: no file
    QTest::addColumn<QString>("turkish");    // a word of the first line

    QTest::newRow("missing file") << "YOK.FDB" << QByteArray() << "açılamadı";
    QTest::newRow("missing folder") << "Yok/DATA.FDB" << QByteArray() << "açılamadı";
    QTest::newRow("text file") << "NOT.FDB" << QByteArray("Bu bir veri tabanı değil.\n").repeated(400)
                               << "Firebird veri tabanı değil";
    // Zero-filled and long, unlike the too-short row below, so the same message must cover both a
    // blank file and a truncated one.
    QTest::newRow("zeros") << "BOS.FDB" << QByteArray(16384, '\0') << "Firebird veri tabanı değil";
    QTest::newRow("too short") << "KISA.FDB" << QByteArray("Bu bir veri tabanı değil.\n")
                               << "Firebird veri tabanı değil";
}

void TestDatabase::connectFailureExplainsInTurkish()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(QString, turkish);

    TestDatabases databases;
    const QString path = databases.path(fileName);
    // A null array means no file is written; an empty but non-null one would still create the
    // file.
    if (!content.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    fb::Database database;
    TestDatabases::login(database);
    database.setFileName(path);

    const auto error = caughtError([&] { database.connect(); });
    QVERIFY(error);
    const QString firstLine = error->message().section(QLatin1Char('\n'), 0, 0);
    QVERIFY2(firstLine.contains(turkish), qPrintable(error->message()));
    // The message must end with the engine's own text, and that text must name the file, so the
    // user sees both the explanation and the exact cause.
    QVERIFY2(!error->engineText().isEmpty() && error->message().endsWith(error->engineText()),
             qPrintable(error->message()));
    QVERIFY2(error->engineText().contains(fileName), qPrintable(error->engineText()));
    QVERIFY(!database.isConnected());
}

void TestDatabase::disconnectWhenClosedDoesNothing()
{
    TestDatabases databases;
    fb::Database database;
    TestDatabases::login(database);
    database.setFileName(databases.createCompany());
    // Disconnecting before any connect, and a second time after one, must not throw.
    database.disconnect();
    database.connect();
    QVERIFY(database.isConnected());
    database.disconnect();
    database.disconnect();
    QVERIFY(!database.isConnected());
}

void TestDatabase::createRefusesExistingFile()
{
    TestDatabases databases;
    const QString path = databases.createCompany();
    // The file's bytes are taken before the create attempt, so any write to the file shows as a
    // difference at the end.
    const QByteArray before = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    QVERIFY(!before.isEmpty());

    fb::Database database;
    TestDatabases::login(database);
    database.setFileName(path);
    const auto error = caughtError([&] { data::createDatabase(database, data::companySchema()); });
    QVERIFY(error);
    // The refusal names the path, and no connection is left open.
    QVERIFY2(error->message().contains(path), qPrintable(error->message()));
    QVERIFY(!database.isConnected());

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == before);
}

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
