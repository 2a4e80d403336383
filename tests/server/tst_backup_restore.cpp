/*
 * Calls admin::backupCompany, restoreCompany, pointCompanyAt and backUpOncePerDay directly, for
 * the embedded engine and for the private server. Each slot uses a fresh ProgramFolder holding
 * company KLINIK. Company bundles that folder with the login, the registry row lookup and two
 * views of each backup path: backupPath as handed to the engine and localBackup as this machine
 * opens it. The tests check the names given to restored files, that a restore never writes over an
 * existing file, that failures and stops leave the files and the registry row unchanged, and the
 * once-a-day retention of automatic backups.
 */
#include "admin/admin_error.h"
#include "admin/backup/automatic_backup.h"
#include "admin/backup/company_backup.h"
#include "support/private_server.h"
#include "support/program_folder.h"
#include "support/second_connection.h"

#include <QtTest>

Q_DECLARE_METATYPE(ConnectionKind)

namespace {

// The message of the AdminError a call throws; empty when it throws none.
template <typename Call>
QString adminError(Call&& call)
{
    // Only AdminError is caught; any other exception goes on up to the test.
    try {
        std::forward<Call>(call)();
    } catch (const admin::AdminError& e) {
        return e.message();
    }
    return {};
}

} // namespace

// Backup and restore through the engine's service manager, embedded and on the server:
// the company's own file and its registry row stay as they were until the user switches.
class TestBackupRestore : public QObject {
    Q_OBJECT

    struct Company {
        explicit Company(ConnectionKind kind)
            : folder(kind)
        {
            folder.addCompany(QStringLiteral("KLINIK"));
        }
        [[nodiscard]] const TestDatabases& databases() const { return folder.databases(); }
        [[nodiscard]] QString dataFolder() const { return databases().folder(); }
        [[nodiscard]] admin::DatabaseLogin login() const
        {
            return {TestDatabases::user(), databases().loginPassword()};
        }
        [[nodiscard]] admin::CompanyRow row() const
        {
            // Reads the KLINIK row afresh on each call, so checks made after a restore or switch
            // see the registry's current dataYol.
            return admin::findCompany(dataFolder(), login(), QStringLiteral("KLINIK"));
        }
        [[nodiscard]] QStringList localFiles() const
        {
            // Sorted by name, so two snapshots compare equal only when the same files are there.
            return QDir(databases().localPath({})).entryList(QDir::Files, QDir::Name);
        }
        // A backup file beside the databases, as the engine names it, and as this machine does.
        [[nodiscard]] QString backupPath(const QString& name) const { return databases().path(name); }
        [[nodiscard]] QString localBackup(const QString& name) const { return databases().localPath(name); }
        // Backs up beside the databases and returns the engine-side path, which restoreCompany
        // later takes back unchanged.
        QString backUp(const QString& name = QStringLiteral("KLINIK.fbk"), const admin::ServiceWatch& watch = {}) const
        {
            admin::backupCompany(dataFolder(), login(), row(), backupPath(name), watch);
            return backupPath(name);
        }

        ProgramFolder folder;
    };

    static void kinds()
    {
        QTest::addColumn<ConnectionKind>("kind");
        QTest::newRow("embedded") << ConnectionKind::Embedded;
        QTest::newRow("server") << ConnectionKind::Server;
    }

    // A fixed moment, so names derived from it are known. Restores made at 2026-03-04 09:08:07 are
    // expected as 2026_09_08_07, and the automatic backup as KLINIK_2026-03-04_09-08-07.fbk.
    static QDateTime moment() { return QDateTime(QDate(2026, 3, 4), QTime(9, 8, 7)); }

private slots:
    void initTestCase();
    void backupWhileAnotherUserWorksRestoresIntoANewFile_data() { kinds(); }
    void backupWhileAnotherUserWorksRestoresIntoANewFile();
    void restoreNeverWritesOverAFile_data() { kinds(); }
    void restoreNeverWritesOverAFile();
    void damagedBackupLeavesTheCompanyAsItWas_data();
    void damagedBackupLeavesTheCompanyAsItWas();
    void failedBackupIsToldAndLeavesNoFile();
    void automaticBackupOncePerDayKeepsTheNewest_data() { kinds(); }
    void automaticBackupOncePerDayKeepsTheNewest();
    void stoppedBackupLeavesNoFile_data() { kinds(); }
    void stoppedBackupLeavesNoFile();
    void stoppedRestoreLeavesNoFile_data() { kinds(); }
    void stoppedRestoreLeavesNoFile();
};

void TestBackupRestore::initTestCase()
{
    QVERIFY2(PrivateServer::shared().problem().isEmpty(), qPrintable(PrivateServer::shared().problem()));
}

void TestBackupRestore::backupWhileAnotherUserWorksRestoresIntoANewFile()
{
    QFETCH(ConnectionKind, kind);
    Company company(kind);
    // This invoice is committed before the backup, so it must be in it.
    SecondConnection first(company.folder.companyFile(), company.databases().loginPassword());
    first.execute(QStringLiteral("INSERT INTO SATIS_FATURASI_UST (UNVANI) VALUES ('YEDEKTE OLAN')"));
    first.commit();
    // Another desk works on, its change not yet committed while the backup runs.
    SecondConnection second(company.folder.companyFile(), company.databases().loginPassword());
    second.execute(QStringLiteral("INSERT INTO SATIS_FATURASI_UST (UNVANI) VALUES ('YEDEKTE OLMAYAN')"));
    QStringList lines;
    // The line callback collects the engine's progress lines; no stop check is given.
    const QString backup =
        company.backUp(QStringLiteral("KLINIK.fbk"), {[&](const QString& line) { lines << line; }, {}});
    // Committed only after the backup has finished, so this row must not be in it.
    second.commit();
    QVERIFY(!lines.isEmpty());
    QVERIFY(QFileInfo(company.localBackup(QStringLiteral("KLINIK.fbk"))).size() > 0);

    // The registry path of the company before the restore.
    const QString before = company.row().dataYol;
    const admin::RestoredDatabase restored =
        admin::restoreCompany(company.dataFolder(), company.login(), backup, moment(), {});
    // Per moment(), the name is built from the year, hour, minute and second: 2026, 09, 08, 07.
    QCOMPARE(restored.name, QStringLiteral("2026_09_08_07"));
    // Restoring alone does not move the registry row.
    QCOMPARE(company.row().dataYol, before);
    SecondConnection check(restored.path, company.databases().loginPassword());
    // LIST over UNVANI shows only the row that was committed before the backup.
    QCOMPARE(check.scalar(QStringLiteral("SELECT LIST(UNVANI) FROM SATIS_FATURASI_UST")),
             QStringLiteral("YEDEKTE OLAN"));
    check.commit();
    // Disconnects from the restored file before the company is pointed at it.
    check.database.disconnect();

    // Only pointCompanyAt moves the row, and the original .FDB stays on disk beside the new file.
    admin::pointCompanyAt(company.dataFolder(), company.login(), company.row().id, restored.name);
    QCOMPARE(company.row().dataYol, restored.name);
    QVERIFY(company.localFiles().contains(before + QStringLiteral(".FDB")));
}

void TestBackupRestore::restoreNeverWritesOverAFile()
{
    QFETCH(ConnectionKind, kind);
    Company company(kind);
    // A company file of the moment's name is there already, with its extension in the other case.
    QVERIFY(QFile::copy(company.databases().localPath(QStringLiteral("DATA.FDB")),
                        company.databases().localPath(QStringLiteral("2026_09_08_07.Fdb"))));
    SecondConnection original(company.folder.companyFile(), company.databases().loginPassword());
    original.execute(QStringLiteral("INSERT INTO SATIS_FATURASI_UST (UNVANI) VALUES ('YEDEK')"));
    original.commit();
    const QString backup = company.backUp();
    const admin::RestoredDatabase restored =
        admin::restoreCompany(company.dataFolder(), company.login(), backup, moment(), {});
    // The restore adds _2 to the taken name rather than writing over the existing file.
    QCOMPARE(restored.name, QStringLiteral("2026_09_08_07_2"));
    // The copy was taken before the insert, so it has no invoices, while the restored file has the
    // one inserted before the backup.
    for (const auto& [file, invoices] :
         {std::pair{QStringLiteral("2026_09_08_07.Fdb"), 0}, {QStringLiteral("2026_09_08_07_2.FDB"), 1}}) {
        SecondConnection check(company.databases().path(file), company.databases().loginPassword());
        QCOMPARE(check.count(QStringLiteral("SATIS_FATURASI_UST")), invoices);
        check.commit();
    }
}

void TestBackupRestore::damagedBackupLeavesTheCompanyAsItWas_data()
{
    QTest::addColumn<ConnectionKind>("kind");
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("expected");
    // Each kind of damage is tried on both engines; expected is a fragment of the AdminError text.
    for (const auto& [kind, name] :
         {std::pair{ConnectionKind::Embedded, "embedded"}, {ConnectionKind::Server, "server"}}) {
        // clang-format off
        QTest::addRow("%s, cut short", name)    << kind << "cut"     << "Yedek dosyası eksik ya da bozuk";
        QTest::addRow("%s, not a backup", name) << kind << "text"    << "Yedek dosyası bozuk";
        QTest::addRow("%s, missing", name)      << kind << "missing" << "Yedek dosyası açılamadı";
        // clang-format on
    }
}

void TestBackupRestore::damagedBackupLeavesTheCompanyAsItWas()
{
    QFETCH(ConnectionKind, kind);
    QFETCH(QString, damage);
    QFETCH(QString, expected);
    Company company(kind);
    const QString backup = company.backUp();
    QFile file(company.localBackup(QStringLiteral("KLINIK.fbk")));
    if (damage == QLatin1String("cut")) {
        // Halves the file, so the backup ends early.
        QVERIFY(file.resize(file.size() / 2));
    } else if (damage == QLatin1String("text")) {
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Replaces the content with a line of text, so the file opens but is not a backup.
        file.write("Bu bir yedek değil.\n");
        file.close();
    } else {
        // Removes the file, so it cannot be opened at all.
        QVERIFY(file.remove());
    }
    const QStringList before = company.localFiles();
    const admin::CompanyRow row = company.row();
    const QString error =
        adminError([&] { (void)admin::restoreCompany(company.dataFolder(), company.login(), backup, moment(), {}); });
    QVERIFY2(error.contains(expected), qPrintable(error));
    // Every failure also says the company data did not change, and the file list and row below
    // confirm it.
    QVERIFY2(error.contains(QStringLiteral("Firma verileri değişmedi.")), qPrintable(error));
    QCOMPARE(company.localFiles(), before);
    QCOMPARE(company.row().dataYol, row.dataYol);
}

void TestBackupRestore::failedBackupIsToldAndLeavesNoFile()
{
    Company company(ConnectionKind::Embedded);
    // The yok subfolder does not exist, so the backup file cannot be created.
    const QString missingFolder = company.databases().localPath(QStringLiteral("yok/KLINIK.fbk"));
    QString error = adminError(
        [&] { admin::backupCompany(company.dataFolder(), company.login(), company.row(), missingFolder, {}); });
    // The message leads with the backup failure and carries the reason that the backup file could
    // not be opened.
    QVERIFY2(error.startsWith(QStringLiteral("Yedek alınamadı:")), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("Yedek dosyası açılamadı")), qPrintable(error));
    // An earlier backup of the same name is never written over.
    const QString backup = company.backUp();
    const qint64 size = QFileInfo(company.localBackup(QStringLiteral("KLINIK.fbk"))).size();
    // A second backup under the same name fails with zaten var, and the first file keeps its size.
    error = adminError([&] { company.backUp(); });
    QVERIFY2(error.contains(QStringLiteral("zaten var")), qPrintable(error));
    QCOMPARE(QFileInfo(company.localBackup(QStringLiteral("KLINIK.fbk"))).size(), size);
}

void TestBackupRestore::stoppedBackupLeavesNoFile()
{
    QFETCH(ConnectionKind, kind);
    Company company(kind);
    int lines = 0;
    // Asks to stop once three progress lines have arrived, so the stop lands while the backup is
    // running.
    const admin::ServiceWatch watch{[&](const QString&) { ++lines; }, [&] { return lines >= 3; }};
    QVERIFY_THROWS_EXCEPTION(admin::ServiceStopped, company.backUp(QStringLiteral("KLINIK.fbk"), watch));
    // The stopped backup leaves no partial file under its name.
    QVERIFY(!QFile::exists(company.localBackup(QStringLiteral("KLINIK.fbk"))));
    // The service was left cleanly: a new backup runs at once.
    QVERIFY(QFileInfo(company.backUp(QStringLiteral("KLINIK2.fbk"))).fileName() == QStringLiteral("KLINIK2.fbk"));
}

void TestBackupRestore::automaticBackupOncePerDayKeepsTheNewest()
{
    QFETCH(ConnectionKind, kind);
    Company company(kind);
    // Empty files: two older KLINIK backups and one of another company, which retention must not
    // touch.
    const QStringList earlier{QStringLiteral("KLINIK_2026-03-01_18-00-00.fbk"),
                              QStringLiteral("KLINIK_2026-03-02_18-00-00.fbk"),
                              QStringLiteral("BASKA_2026-03-01_18-00-00.fbk")};
    for (const QString& name : earlier) {
        QFile file(company.localBackup(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // With a keep count of 2, the new backup makes three KLINIK files, so only the oldest, from
    // 2026-03-01, is deleted.
    const std::optional<admin::AutomaticBackupResult> made =
        admin::backUpOncePerDay(company.dataFolder(), company.login(), company.row(), 2, moment());
    QVERIFY(made);
    QCOMPARE(made->backupFile, company.backupPath(QStringLiteral("KLINIK_2026-03-04_09-08-07.fbk")));
    QCOMPARE(made->deleted, QStringList{earlier.at(0)});
    const QStringList expected{QStringLiteral("BASKA_2026-03-01_18-00-00.fbk"),
                               QStringLiteral("KLINIK_2026-03-02_18-00-00.fbk"),
                               QStringLiteral("KLINIK_2026-03-04_09-08-07.fbk")};
    const auto backups = [&] {
        return QDir(company.databases().localPath({})).entryList({"*.fbk"}, QDir::Files, QDir::Name);
    };
    QCOMPARE(backups(), expected);
    // Later the same day nothing more is made.
    QVERIFY(!admin::backUpOncePerDay(company.dataFolder(), company.login(), company.row(), 2, moment().addSecs(3600)));
    QCOMPARE(backups(), expected);
}

void TestBackupRestore::stoppedRestoreLeavesNoFile()
{
    QFETCH(ConnectionKind, kind);
    Company company(kind);
    const QString backup = company.backUp();
    const QStringList before = company.localFiles();
    int lines = 0;
    // Stops after 20 lines, so the restore has run for a while before it is stopped.
    const admin::ServiceWatch watch{[&](const QString&) { ++lines; }, [&] { return lines >= 20; }};
    QVERIFY_THROWS_EXCEPTION(
        admin::ServiceStopped,
        (void)admin::restoreCompany(company.dataFolder(), company.login(), backup, moment(), watch));
    // No restored file is left, and the row still points at the company's original data path.
    QCOMPARE(company.localFiles(), before);
    QCOMPARE(company.row().dataYol, ProgramFolder::companyDataYol());
}

QTEST_MAIN(TestBackupRestore)
#include "tst_backup_restore.moc"
