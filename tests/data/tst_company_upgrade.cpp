/*
 * Builds company databases from the first release's schema, fills them and runs the upgrade. It
 * checks the reported version, every row before and after, the column list and the invoice header
 * trigger against a blank company database. The helpers each open their own SecondConnection to
 * the file, apart from the fb::Database the test holds. One case forces a step to fail on a column
 * already present.
 */
#include "data/fb/database.h"
#include "data/fb/error.h"
#include "data/schema_setup.h"
#include "support/caught_error.h"
#include "support/second_connection.h"
#include "support/test_databases.h"

#include <QtTest>

// Company databases made by the first release are brought up to the current schema when
// opened: once, whole or not at all, and without losing a row.
class TestCompanyUpgrade : public QObject {
    Q_OBJECT

private slots:
    void olderDatabaseKeepsEveryRowAndMatchesTheBlankOne();
    void upgradedDatabaseIsOnlyRead();
    void failedStepLeavesTheDatabaseAsItWas();
    void blankDatabaseNeedsNoUpgrade();

private:
    QString createOlder(const QString& fileName, const QString& extraSql = {});
    static QString fill(SecondConnection& c);
    static std::vector<fb::Row> rows(const QString& file, const QString& table, const QString& columns);
    static QStringList columnsOf(const QString& file);
    static QString headerTrigger(const QString& file);

    TestDatabases m_databases;
};

QString TestCompanyUpgrade::createOlder(const QString& fileName, const QString& extraSql)
{
    // The first release's schema script is read from the ORVEK_OLDER_COMPANY_SCHEMA path; without
    // it no test can run, hence qFatal rather than a failed check.
    QFile older(QStringLiteral(ORVEK_OLDER_COMPANY_SCHEMA));
    if (!older.open(QIODevice::ReadOnly))
        qFatal("no older schema");
    fb::Database database;
    m_databases.logIn(database);
    database.setFileName(m_databases.path(fileName));
    // extraSql is appended to the script, so it runs after the older schema exists.
    data::createDatabase(database, QString::fromUtf8(older.readAll()) + extraSql);
    return database.fileName();
}

// A customer, an item, a diagnosis, the definitions and an invoice with two lines.
QString TestCompanyUpgrade::fill(SecondConnection& c)
{
    c.execute(
        "INSERT INTO CARI_KART (CARI_KODU, UNVANI, ADRES_1, SICIL_NO) VALUES ('C1', 'Ayşe Çelik', 'Ağaç Sk.', '9')");
    c.execute("INSERT INTO STOK_KARTI (STOK_KODU, STOK_ADI, KDV, BIRIM, BIRIM_FIYAT) "
              "VALUES ('520.030', 'Fizik tedavi', 10, 'Seans', 187.5)");
    c.execute("INSERT INTO TANI (TANI) VALUES ('M54.5 Bel ağrısı')");
    c.execute("INSERT INTO TANIMLAR (FATURA_NO, SERI, DIP_NOT_1) VALUES (7, 'ABC', 'Not')");
    c.execute("INSERT INTO SATIS_FATURASI_UST (ID, CARI_KART_ID, TANI_ADI) VALUES (1, 1, 'M54.5')");
    c.execute("INSERT INTO SATIS_FATURASI_ALT (FATURA_ID, STOK_KART_ID, MIKTAR, ISKONTO_ORANI) VALUES (1, 1, 3, 10)");
    c.execute("INSERT INTO SATIS_FATURASI_ALT (FATURA_ID, STOK_ADI, MIKTAR, BIRIM_FIYAT, KDV_ORANI) "
              "VALUES (1, 'Muayene', 1, 350, 20)");
    c.commit();
    // Read after the commit: GENEL_TOPLAM was never inserted, so the returned total is what the
    // database computed from the two lines.
    return c.scalar("SELECT GENEL_TOPLAM FROM SATIS_FATURASI_UST");
}

std::vector<fb::Row> TestCompanyUpgrade::rows(const QString& file, const QString& table, const QString& columns)
{
    // Ordered by ID so the lists taken before and after the upgrade line up row for row; each call
    // opens a new connection to the file.
    return SecondConnection(file).select(QStringLiteral("SELECT %1 FROM %2 ORDER BY ID").arg(columns, table));
}

// Every column of the company's tables with its type, as the engine describes them.
QStringList TestCompanyUpgrade::columnsOf(const QString& file)
{
    QStringList columns;
    // Joins each user column (system flag 0) with its field definition, ordered by table then
    // column. Each entry reads as "TABLE COLUMN type length scale", so two databases compare equal
    // only when every entry matches.
    for (const fb::Row& row : SecondConnection(file).select(
             "SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, F.RDB$FIELD_LENGTH, "
             "F.RDB$FIELD_SCALE FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = "
             "RF.RDB$FIELD_SOURCE "
             "WHERE RF.RDB$SYSTEM_FLAG = 0 ORDER BY 1, 2")) {
        QStringList parts;
        for (const fb::Value& value : row)
            parts << value.asString();
        columns << parts.join(QLatin1Char(' '));
    }
    return columns;
}

QString TestCompanyUpgrade::headerTrigger(const QString& file)
{
    return SecondConnection(file)
        .scalar("SELECT RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'SATIS_FATURASI_UST_BIU'")
        .trimmed();
}

void TestCompanyUpgrade::olderDatabaseKeepsEveryRowAndMatchesTheBlankOne()
{
    const QString file = createOlder(QStringLiteral("OLDER.FDB"));
    {
        SecondConnection c(file);
        QCOMPARE(fill(c), QStringLiteral("976.88"));
    }
    // TANIMLAR is read through a fixed column list, so its rows keep the same width. The other
    // tables use * and gain the new columns at the end.
    const QList<std::pair<QString, QString>> tables{
        {"CARI_KART", "*"},
        {"STOK_KARTI", "*"},
        {"TANI", "*"},
        {"TANIMLAR", "ID, FATURA_NO, DIP_NOT_1, DIP_NOT_2, GENEL_NOT, SERI"},
        {"SATIS_FATURASI_UST", "*"},
        {"SATIS_FATURASI_ALT", "*"},
    };
    std::vector<std::vector<fb::Row>> before;
    for (const auto& [table, columns] : tables)
        before.push_back(rows(file, table, columns));

    fb::Database database;
    m_databases.logIn(database);
    database.setFileName(file);
    database.connect();
    QCOMPARE(data::companySchemaVersion(database), 0);
    data::upgradeCompany(database);
    QCOMPARE(data::companySchemaVersion(database), data::latestCompanySchemaVersion());

    // The old columns keep their values: the new ones come after them, empty.
    for (qsizetype t = 0; t < tables.size(); ++t) {
        const std::vector<fb::Row> after = rows(file, tables[t].first, tables[t].second);
        QCOMPARE(after.size(), before[size_t(t)].size());
        for (size_t r = 0; r < after.size(); ++r) {
            const fb::Row& old = before[size_t(t)][r];
            // std::equal walks only the old row's length, so the old values must come first and in
            // the same order; the columns past it must be null.
            QVERIFY2(std::equal(old.begin(), old.end(), after[r].begin()), qPrintable(tables[t].first));
            for (size_t c = old.size(); c < after[r].size(); ++c)
                QVERIFY(after[r][c].isNull());
        }
    }
    const QString blank = m_databases.createCompany(QStringLiteral("BLANK.FDB"));
    // Every column's name, type, length and scale, and the header trigger's source, must match a
    // database created blank from the current schema.
    QCOMPARE(columnsOf(file), columnsOf(blank));
    QCOMPARE(headerTrigger(file), headerTrigger(blank));
}

void TestCompanyUpgrade::upgradedDatabaseIsOnlyRead()
{
    const QString file = createOlder(QStringLiteral("TWICE.FDB"));
    fb::Database database;
    m_databases.logIn(database);
    database.setFileName(file);
    database.connect();
    data::upgradeCompany(database);
    // Yields the row count and the highest SURUM joined by a colon; after one upgrade, exactly one
    // row holding the latest version is required.
    const QString versionRows = QStringLiteral("SELECT COUNT(*) || ':' || MAX(SURUM) FROM VERITABANI_SURUMU");
    const QString state = SecondConnection(file).scalar(versionRows);
    // The engine adds a row to RDB$FORMATS when a table's format changes, so an unchanged count
    // means no metadata was altered.
    const QString metadataChanges = QStringLiteral("SELECT COUNT(*) FROM RDB$FORMATS");
    const QString formats = SecondConnection(file).scalar(metadataChanges);

    // A second user holding the tables in use does not matter: nothing is changed.
    SecondConnection other(file);
    // This update stays uncommitted until the second upgrade has run, so the tables are in use by
    // another transaction throughout. The upgrade must neither fail nor change anything.
    other.execute("UPDATE CARI_KART SET UNVANI = UNVANI");
    data::upgradeCompany(database);
    other.commit();
    QCOMPARE(SecondConnection(file).scalar(versionRows), state);
    QCOMPARE(SecondConnection(file).scalar(metadataChanges), formats);
    QCOMPARE(state, QStringLiteral("1:%1").arg(data::latestCompanySchemaVersion()));
}

void TestCompanyUpgrade::failedStepLeavesTheDatabaseAsItWas()
{
    // A column the step adds already there, added by hand, after the columns the step adds first.
    const QString file =
        createOlder(QStringLiteral("FAILS.FDB"), QStringLiteral("\nALTER TABLE TANIMLAR ADD ISTISNA_KODU INTEGER;"));
    const QStringList columnsBefore = columnsOf(file);
    const QString triggerBefore = headerTrigger(file);
    fb::Database database;
    m_databases.logIn(database);
    database.setFileName(file);
    database.connect();

    // caughtError runs the upgrade and returns the error it threw, so the message can be
    // inspected.
    const auto error = caughtError([&] { data::upgradeCompany(database); });
    QVERIFY(error);
    QVERIFY2(error->message().startsWith(QStringLiteral("Şirket veri tabanı bu sürüme yükseltilemedi")),
             qPrintable(error->message()));
    QVERIFY(error->message().contains(QStringLiteral("değiştirilmedi")));
    // Still version 0: the failed step recorded nothing.
    QCOMPARE(data::companySchemaVersion(database), 0);
    QStringList columnsAfter = columnsOf(file);
    // The version table's own columns are left out. Every other column must be as before,
    // including those the step adds ahead of the clashing one.
    columnsAfter.removeIf([](const QString& c) { return c.startsWith(QStringLiteral("VERITABANI_SURUMU ")); });
    QCOMPARE(columnsAfter, columnsBefore);
    QCOMPARE(headerTrigger(file), triggerBefore);
}

void TestCompanyUpgrade::blankDatabaseNeedsNoUpgrade()
{
    const QString file = m_databases.createCompany(QStringLiteral("NEW.FDB"));
    fb::Database database;
    m_databases.logIn(database);
    database.setFileName(file);
    database.connect();
    // A company created from the current schema already reports the latest version without any
    // upgrade call.
    QCOMPARE(data::companySchemaVersion(database), data::latestCompanySchemaVersion());
}

QTEST_GUILESS_MAIN(TestCompanyUpgrade)
#include "tst_company_upgrade.moc"
