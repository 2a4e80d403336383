/*
 * Checks how core::DataPaths builds database file paths from a data folder and how it tells a
 * server path of the form host:path from a local one. It also checks how such a path is split into
 * host, server folder and candidate files, and how companyDatabaseName names a new company
 * database after a moment in time. Local company lookups depend on which files exist, so two tests
 * create files in temporary folders. The server-path test shows that no such lookup happens for a
 * server folder.
 */
#include "core/data_paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestDataPaths : public QObject {
    Q_OBJECT

private slots:
    void buildsPathsByConcatenation_data();
    void buildsPathsByConcatenation();
    void recognisesServerPaths_data();
    void recognisesServerPaths();
    void findsCompanyDatabaseUnderAnyExtensionCase_data();
    void findsCompanyDatabaseUnderAnyExtensionCase();
    void leavesServerPathUntouched();
    void splitsServerPaths_data();
    void splitsServerPaths();
    void namesNewCompanyDatabase_data();
    void namesNewCompanyDatabase();
};

void TestDataPaths::buildsPathsByConcatenation_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("registry");
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("newCompany");
    QTest::addColumn<QString>("blank");

    // clang-format off
    QTest::newRow("local") << "/yok/veri" << "/yok/veri/FIRMA.FDB" << "/yok/veri/F01.Fdb"
                           << "/yok/veri/2008_10_29_22.FDB" << "/yok/veri/Bos_Data/DATA.FDB";
    // Paths are joined by plain concatenation with no normalising, so a trailing separator is
    // doubled and an empty folder leaves a leading slash.
    QTest::newRow("trailing separator doubles") << "/yok/veri/" << "/yok/veri//FIRMA.FDB"
                                                << "/yok/veri//F01.Fdb" << "/yok/veri//2008_10_29_22.FDB"
                                                << "/yok/veri//Bos_Data/DATA.FDB";
    QTest::newRow("empty folder") << "" << "/FIRMA.FDB" << "/F01.Fdb" << "/2008_10_29_22.FDB"
                                  << "/Bos_Data/DATA.FDB";
    // The separator follows the folder: these rows, whose folders contain backslashes, join with
    // backslashes, including inside the Bos_Data step of the blank path.
    QTest::newRow("backslashes only") << "Y:\\Veri" << "Y:\\Veri\\FIRMA.FDB" << "Y:\\Veri\\F01.Fdb"
                                      << "Y:\\Veri\\2008_10_29_22.FDB" << "Y:\\Veri\\Bos_Data\\DATA.FDB";
    QTest::newRow("backslash trailing doubles") << "Y:\\Veri\\" << "Y:\\Veri\\\\FIRMA.FDB"
                                                << "Y:\\Veri\\\\F01.Fdb" << "Y:\\Veri\\\\2008_10_29_22.FDB"
                                                << "Y:\\Veri\\\\Bos_Data\\DATA.FDB";
    QTest::newRow("server unix") << "sunucu:/srv/veri" << "sunucu:/srv/veri/FIRMA.FDB"
                                 << "sunucu:/srv/veri/F01.Fdb" << "sunucu:/srv/veri/2008_10_29_22.FDB"
                                 << "sunucu:/srv/veri/Bos_Data/DATA.FDB";
    QTest::newRow("server windows") << "sunucu:C:\\Veri" << "sunucu:C:\\Veri\\FIRMA.FDB"
                                    << "sunucu:C:\\Veri\\F01.Fdb" << "sunucu:C:\\Veri\\2008_10_29_22.FDB"
                                    << "sunucu:C:\\Veri\\Bos_Data\\DATA.FDB";
    // clang-format on
}

void TestDataPaths::buildsPathsByConcatenation()
{
    QFETCH(QString, folder);
    QFETCH(QString, registry);
    QFETCH(QString, company);
    QFETCH(QString, newCompany);
    QFETCH(QString, blank);

    const core::DataPaths paths(folder);
    QCOMPARE(paths.registryDatabase(), registry);
    QCOMPARE(paths.companyDatabase(QStringLiteral("F01")), company);
    QCOMPARE(paths.newCompanyDatabase(QStringLiteral("2008_10_29_22")), newCompany);
    QCOMPARE(paths.blankDatabase(), blank);
}

void TestDataPaths::recognisesServerPaths_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("server");

    // A server path has a non-empty host before the colon, optionally followed by a port or
    // service after a slash.
    QTest::newRow("host and unix path") << "localhost:/srv/veri" << true;
    QTest::newRow("host and drive") << "sunucu:C:\\Veri" << true;
    QTest::newRow("host and port") << "127.0.0.1/3050:/srv/veri" << true;
    QTest::newRow("host and service") << "sunucu/gds_db:C:\\Veri" << true;
    QTest::newRow("absolute local") << "/tmp/x" << false;
    // A single letter before the colon is a drive, and a colon after a slash, as in /home/a:b/x,
    // lies inside a local path, so neither counts as a host.
    QTest::newRow("drive letter") << "C:\\x" << false;
    QTest::newRow("drive letter, slashes") << "C:/x" << false;
    QTest::newRow("colon inside a local path") << "/home/a:b/x" << false;
    QTest::newRow("relative local") << "veri/orvek" << false;
    QTest::newRow("nothing before the colon") << ":/srv" << false;
    QTest::newRow("empty") << "" << false;
}

void TestDataPaths::recognisesServerPaths()
{
    QFETCH(QString, folder);
    QFETCH(bool, server);

    QCOMPARE(core::isServerPath(folder), server);
    QCOMPARE(core::DataPaths(folder).isServerPath(), server);
}

void TestDataPaths::findsCompanyDatabaseUnderAnyExtensionCase_data()
{
    QTest::addColumn<QString>("fileOnDisk");
    QTest::addColumn<QString>("found");

    // clang-format off
    QTest::newRow("as created") << "F01.FDB" << "F01.FDB";
    QTest::newRow("lower case") << "F01.fdb" << "F01.fdb";
    QTest::newRow("as opened") << "F01.Fdb" << "F01.Fdb";
    // The extension matches in any case but the base name does not: f01.FDB is not taken for F01.
    // The result then falls back to F01.Fdb, the same name returned when no file exists.
    QTest::newRow("base name in other case is another file") << "f01.FDB" << "F01.Fdb";
    QTest::newRow("no file") << "" << "F01.Fdb";
    // clang-format on
}

void TestDataPaths::findsCompanyDatabaseUnderAnyExtensionCase()
{
    QFETCH(QString, fileOnDisk);
    QFETCH(QString, found);

    QTemporaryDir dataFolder;
    QVERIFY(dataFolder.isValid());
    if (!fileOnDisk.isEmpty()) {
        QFile file(dataFolder.filePath(fileOnDisk));
        // Opening for writing creates an empty file, which is all the lookup needs. QFile closes
        // it when it goes out of scope.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    // The expected path is joined with '/', since the data folder is given as
    // QTemporaryDir::path().
    QCOMPARE(core::DataPaths(dataFolder.path()).companyDatabase(QStringLiteral("F01")),
             dataFolder.path() + u'/' + found);
}

// A local folder that happens to look like "host:/path" shows whether anything was looked up.
void TestDataPaths::leavesServerPathUntouched()
{
    QTemporaryDir workFolder;
    QVERIFY(workFolder.isValid());
    // mkpath creates a local folder whose name is literally "sunucu:" with veri inside it. Read as
    // a relative local path, "sunucu:/veri" would then lead to a real F01.FDB.
    QVERIFY(QDir(workFolder.path()).mkpath(QStringLiteral("sunucu:/veri")));
    QFile file(workFolder.filePath(QStringLiteral("sunucu:/veri/F01.FDB")));
    QVERIFY(file.open(QIODevice::WriteOnly));

    const QString previous = QDir::currentPath();
    // With the current folder set here, a disk lookup would find F01.FDB and return that spelling.
    // Getting F01.Fdb back shows that no lookup was done.
    QVERIFY(QDir::setCurrent(workFolder.path()));
    const QString path = core::DataPaths(QStringLiteral("sunucu:/veri")).companyDatabase(QStringLiteral("F01"));
    // The current folder is restored before QCOMPARE because a failed comparison returns from the
    // test at once and would otherwise leave the folder changed for later tests.
    QDir::setCurrent(previous);

    QCOMPARE(path, QStringLiteral("sunucu:/veri/F01.Fdb"));
}

void TestDataPaths::splitsServerPaths_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("onServer");
    QTest::addColumn<QStringList>("candidates"); // for DATA_YOL "F01", tried in this order

    // clang-format off
    QTest::newRow("host") << "sunucu:/srv/veri" << "sunucu" << "/srv/veri"
                          << QStringList{"sunucu:/srv/veri/F01.FDB", "sunucu:/srv/veri/F01.Fdb"};
    // The host drops a /port or /service suffix, and the server folder is everything after the
    // host's colon. The candidates keep the folder text whole, port included, and try .FDB before
    // .Fdb.
    QTest::newRow("host and port") << "127.0.0.1/3050:/srv/veri" << "127.0.0.1" << "/srv/veri"
                                   << QStringList{"127.0.0.1/3050:/srv/veri/F01.FDB", "127.0.0.1/3050:/srv/veri/F01.Fdb"};
    QTest::newRow("windows server") << "sunucu:C:\\Veri" << "sunucu" << "C:\\Veri"
                                    << QStringList{"sunucu:C:\\Veri\\F01.FDB", "sunucu:C:\\Veri\\F01.Fdb"};
    // A local folder yields an empty host, an empty server folder and one candidate ending in
    // .Fdb.
    QTest::newRow("local") << "/yok/veri" << "" << "" << QStringList{"/yok/veri/F01.Fdb"};
    // clang-format on
}

void TestDataPaths::splitsServerPaths()
{
    QFETCH(QString, folder);
    QFETCH(QString, host);
    QFETCH(QString, onServer);
    QFETCH(QStringList, candidates);

    const core::DataPaths paths(folder);
    QCOMPARE(paths.serverHost(), host);
    QCOMPARE(paths.folderOnServer(), onServer);
    QCOMPARE(paths.companyDatabaseCandidates(QStringLiteral("F01")), candidates);
}

void TestDataPaths::namesNewCompanyDatabase_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("name");

    // The name is the year, hour, minute and second joined by underscores. Month and day do not
    // appear, so 4 March 2008 at 10:29:22 gives 2008_10_29_22.
    QTest::newRow("example") << QDateTime(QDate(2008, 3, 4), QTime(10, 29, 22)) << "2008_10_29_22";
    // Each time part is padded to two digits, so 9:05:07 gives 09_05_07. Hour 23 stays 23, not 11.
    QTest::newRow("padded") << QDateTime(QDate(2024, 12, 31), QTime(9, 5, 7)) << "2024_09_05_07";
    QTest::newRow("24-hour clock") << QDateTime(QDate(2024, 1, 1), QTime(23, 0, 0)) << "2024_23_00_00";
}

void TestDataPaths::namesNewCompanyDatabase()
{
    QFETCH(QDateTime, moment);
    QFETCH(QString, name);

    QCOMPARE(core::companyDatabaseName(moment), name);
}

QTEST_APPLESS_MAIN(TestDataPaths)
#include "tst_data_paths.moc"
