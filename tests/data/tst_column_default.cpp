/*
 * Creates a table whose columns declare literal, domain, null and clock defaults, opens a dataset
 * over it and starts an insert before each test. Each test then reads one field of that unposted
 * record. Literal defaults are compared as text, and clock defaults are compared with this
 * computer's clock.
 */
#include "data/fb/script.h"
#include "support/company_fixture.h"

#include <QtTest>

// A new record takes the defaults its columns declare in the database, before it is stored.
class TestColumnDefault : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void literalDefaults_data();
    void literalDefaults();
    void clockDefaultsReadThisComputer_data();
    void clockDefaultsReadThisComputer();

private:
    std::unique_ptr<CompanyFixture> m_fixture;
    // Built on the fixture's transaction, so cleanup destroys it before the fixture.
    std::unique_ptr<fb::Dataset> m_dataset;
};

void TestColumnDefault::init()
{
    m_fixture = std::make_unique<CompanyFixture>();
    fb::runScript(m_fixture->module.Database, QStringLiteral(R"(
        CREATE DOMAIN ORAN AS NUMERIC(9,2) DEFAULT 18;
        CREATE GENERATOR GEN_ORNEK_ID;
        CREATE TABLE ORNEK (
            ID      INTEGER NOT NULL,
            METIN   VARCHAR(10) DEFAULT 'abc',
            TIRNAK  VARCHAR(10) DEFAULT 'O''Neil',
            SAYI    NUMERIC(9,2) DEFAULT 1.5,
            TAM     INTEGER DEFAULT -3,
            KDV     ORAN,
            BAYRAK  BOOLEAN DEFAULT TRUE,
            NULLU   VARCHAR(10) DEFAULT NULL,
            BOS     VARCHAR(10),
            GUN     DATE DEFAULT CURRENT_DATE,
            BUGUN   DATE DEFAULT 'TODAY',
            SAAT    TIME DEFAULT CURRENT_TIME,
            ZAMAN   TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
            SIMDI   TIMESTAMP DEFAULT 'NOW'
        );
    )"));
    m_dataset = std::make_unique<fb::Dataset>(QStringLiteral("Tbl_Ornek"), m_fixture->module.Transaction);
    m_dataset->setSql(fb::DatasetSql::readOnly(QStringLiteral("select * from ornek")));
    // ID declares no default; the generator supplies it, so on the newly created generator the
    // record's ID reads 1.
    m_dataset->setGenerator(QStringLiteral("GEN_ORNEK_ID"));
    m_dataset->open();
    // The record is left in insert state and never posted, so every value the tests read is what
    // the dataset filled in, not a stored row.
    m_dataset->insert();
}

void TestColumnDefault::cleanup()
{
    m_dataset.reset();
    m_fixture.reset();
}

void TestColumnDefault::literalDefaults_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text"); // null when the column gives no value

    // clang-format off
    QTest::newRow("key from the generator") << "ID" << "1";
    QTest::newRow("text") << "METIN" << "abc";
    // The doubled quote in the SQL literal stands for one quote, so the value reads O'Neil.
    QTest::newRow("text with a quote") << "TIRNAK" << "O'Neil";
    // Numeric values come back with the column's scale: 1.5 in NUMERIC(9,2) reads 1.50, and the
    // domain's 18 reads 18.00.
    QTest::newRow("decimal") << "SAYI" << "1.50";
    QTest::newRow("negative whole number") << "TAM" << "-3";
    QTest::newRow("from the domain") << "KDV" << "18.00";
    QTest::newRow("boolean") << "BAYRAK" << "True";
    QTest::newRow("declared null") << "NULLU" << QString();
    QTest::newRow("none declared") << "BOS" << QString();
    // clang-format on
}

void TestColumnDefault::literalDefaults()
{
    QFETCH(QString, field);
    QFETCH(QString, text);

    const fb::Field value = m_dataset->fieldByName(field);
    // Null rows expect the empty string on the next line, and that check alone would not tell a
    // null field from empty text.
    QCOMPARE(value.isNull(), text.isNull());
    QCOMPARE(value.asString(), text.isNull() ? QString() : text);
}

void TestColumnDefault::clockDefaultsReadThisComputer_data()
{
    QTest::addColumn<QString>("field");

    QTest::newRow("CURRENT_DATE") << "GUN";
    QTest::newRow("TODAY") << "BUGUN";
    QTest::newRow("CURRENT_TIME") << "SAAT";
    QTest::newRow("CURRENT_TIMESTAMP") << "ZAMAN";
    QTest::newRow("NOW") << "SIMDI";
}

void TestColumnDefault::clockDefaultsReadThisComputer()
{
    QFETCH(QString, field);

    // The clock is taken before the value is read. Dates must equal today exactly, while times and
    // timestamps may differ from it by up to five seconds either way.
    const QDateTime now = QDateTime::currentDateTime();
    const fb::Value& value = m_dataset->fieldByName(field).value();
    // get<T>() yields a pointer only when the value holds that type, so the branch taken follows
    // the column's type: DATE, TIME or TIMESTAMP.
    if (const auto* date = value.get<QDate>()) {
        QCOMPARE(*date, now.date());
    } else if (const auto* time = value.get<QTime>()) {
        QVERIFY2(qAbs(time->secsTo(now.time())) <= 5, qPrintable(time->toString()));
    } else if (const auto* stamp = value.get<QDateTime>()) {
        QVERIFY2(qAbs(stamp->secsTo(now)) <= 5, qPrintable(stamp->toString()));
    } else {
        QFAIL("no date or time");
    }
}

QTEST_GUILESS_MAIN(TestColumnDefault)
#include "tst_column_default.moc"
