/*
 * Tests admin::CompanyDatabase::create against a fixture data folder. The new file takes a name
 * from the creation moment and steps past names already taken, in any letter case, without
 * touching those files, and it carries the blank database's definitions row. A missing or
 * unreadable blank database, a file-size limit and a folder closed for writing each throw
 * AdminError with its message and leave no company file behind.
 */
#include "admin_fixture.h"

#include "admin/admin_error.h"
#include "admin/company_database.h"
#include "support/blocked_writes.h"

namespace {

// Every expected name below begins with this moment's year followed by its hour, minute and
// second.
const QDateTime kMoment(QDate(2008, 5, 4), QTime(10, 29, 22));

admin::DatabaseLogin testLogin()
{
    return {TestDatabases::user(), TestDatabases::password()};
}

admin::CompanyDatabase create(const AdminFixture& f)
{
    return admin::CompanyDatabase::create(f.folder(), testLogin(), kMoment);
}

} // namespace

class TestCompanyDatabase : public QObject {
    Q_OBJECT

private slots:
    void takenNamesAreLeftAlone_data();
    void takenNamesAreLeftAlone();
    void unusableBlankDatabaseCreatesNothing_data();
    void unusableBlankDatabaseCreatesNothing();
    void fullDiskLeavesNoFile();
    void closedDataFolderIsNamed();
};

void TestCompanyDatabase::takenNamesAreLeftAlone_data()
{
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("expected");
    // clang-format off
    QTest::newRow("free")                 << QStringList{}                                         << "2008_10_29_22";
    QTest::newRow("same second")          << QStringList{"2008_10_29_22.FDB"}                     << "2008_10_29_22_2";
    // A leftover file whose extension differs only in case still counts as taken.
    QTest::newRow("leftover, other case") << QStringList{"2008_10_29_22.fdb"}                     << "2008_10_29_22_2";
    // The suffix keeps counting past every taken name, from 2 upward.
    QTest::newRow("two taken")            << QStringList{"2008_10_29_22.FDB", "2008_10_29_22_2.FDB"} << "2008_10_29_22_3";
    // clang-format on
}

void TestCompanyDatabase::takenNamesAreLeftAlone()
{
    QFETCH(QStringList, taken);
    QFETCH(QString, expected);
    AdminFixture f;
    for (const QString& name : taken) {
        QFile file(f.databases.path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // This content is read back after create() to show the taken file was left alone.
        file.write("not to be overwritten");
    }

    const admin::CompanyDatabase created = create(f);

    QCOMPARE(created.name(), expected);
    QCOMPARE(created.path(), f.databases.path(expected + QStringLiteral(".FDB")));
    for (const QString& name : taken) {
        QFile file(f.databases.path(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("not to be overwritten"));
    }
    // The SERI value 'A' is the one the fixture inserted into the blank database, so it shows the
    // new file was copied from it.
    QCOMPARE(SecondConnection(created.path()).scalar(QStringLiteral("SELECT SERI FROM TANIMLAR")), QStringLiteral("A"));
}

void TestCompanyDatabase::unusableBlankDatabaseCreatesNothing_data()
{
    QTest::addColumn<QByteArray>("blankContent");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << QByteArray() << QStringLiteral("Boş şirket veri tabanı bulunamadı");
    QTest::newRow("not a database") << QByteArray("garbage") << QStringLiteral("Yeni şirket veri tabanı açılamadı");
}

void TestCompanyDatabase::unusableBlankDatabaseCreatesNothing()
{
    QFETCH(QByteArray, blankContent);
    QFETCH(QString, message);
    AdminFixture f(AdminFixture::Blank::Missing);
    // Empty content leaves the blank file missing altogether, since the fixture was made with
    // Blank::Missing.
    if (!blankContent.isEmpty()) {
        QDir(f.folder()).mkpath(QStringLiteral("Bos_Data"));
        QFile blank(f.blankFile());
        QVERIFY(blank.open(QIODevice::WriteOnly));
        blank.write(blankContent);
    }

    try {
        // create() must throw; reaching the QFAIL means it returned a database.
        create(f);
        QFAIL("a company database was made from an unusable blank one");
    } catch (const admin::AdminError& e) {
        // startsWith allows detail after the message; the actual message is printed when it fails.
        QVERIFY2(e.message().startsWith(message), qPrintable(e.message()));
    }
    // A failed create() must leave no company database file, not even a partial one.
    QVERIFY(f.companyFiles().isEmpty());
}

void TestCompanyDatabase::fullDiskLeavesNoFile()
{
    AdminFixture f;
    try {
        // The limit is made inside the try, so it is destroyed before companyFiles() looks at the
        // folder.
        const FileSizeLimit full(64 * 1024);
        create(f);
        QFAIL("the copy did not notice the full disk");
    } catch (const admin::AdminError& e) {
        QVERIFY2(e.message().contains(QStringLiteral("disk dolu")), qPrintable(e.message()));
    }
    QVERIFY(f.companyFiles().isEmpty());
}

void TestCompanyDatabase::closedDataFolderIsNamed()
{
    AdminFixture f;
    const ClosedFolder closed(f.folder());
    // Where the folder cannot be closed for writing, the test is skipped rather than failed.
    if (!closed.isClosed())
        QSKIP("the data folder could not be closed for writing here");
    try {
        create(f);
        QFAIL("a company database was made in a folder that takes no files");
    } catch (const admin::AdminError& e) {
        QVERIFY2(e.message().startsWith(QStringLiteral("Veri klasörüne yazılamıyor")), qPrintable(e.message()));
    }
    QVERIFY(f.companyFiles().isEmpty());
}

// QTEST_MAIN supplies main(), and the .moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(TestCompanyDatabase)
#include "tst_company_database.moc"
