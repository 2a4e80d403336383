/*
 * Tests that Turkish text in both a varchar column and a text blob column comes back unchanged,
 * including after a commit through a second connection. It also tests that a character with no
 * cp1254 byte makes post throw, while the dataset stays in Edit with the text the user typed. The
 * two data functions share their column setup.
 */
#include "support/caught_error.h"
#include "support/company_fixture.h"
#include "support/second_connection.h"

#include <QtTest>

// Database text is single-byte Turkish (cp1254): every Turkish letter survives a round trip,
// and a character without a cp1254 byte is refused with a clear message.
class TestTurkishText : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void characterOutsideCodePageIsRefused_data();
    void characterOutsideCodePageIsRefused();

private:
    // Adds the field-name and text columns that both data functions use.
    static void columns();
};

void TestTurkishText::columns()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
}

void TestTurkishText::roundTrip_data()
{
    columns();
    const QString letters = QStringLiteral("ğüşıöçĞÜŞİÖÇ");
    QTest::newRow("varchar") << "UNVANI" << letters;
    QTest::newRow("text blob") << "TANI_ADI" << letters;
    QTest::newRow("blob of several lines")
        << "TANI_ADI" << QStringLiteral("J06.9 Üst solunum yolu enfeksiyonu\nR51 Baş ağrısı\r\nİshal");
    // Twelve letters repeated 4000 times makes a 48000-character blob.
    QTest::newRow("long blob") << "TANI_ADI" << letters.repeated(4000);
}

void TestTurkishText::roundTrip()
{
    QFETCH(QString, field);
    QFETCH(QString, text);

    CompanyFixture f;
    f.addHeader();
    fb::Dataset& headers = f.module.Tbl_Fatura_Ust;
    headers.edit();
    headers.fieldByName(field).setString(text);
    headers.post();
    QCOMPARE(headers.fieldByName(field).asString(), text);
    f.module.Transaction.commitRetaining();

    SecondConnection other(f.file());
    // Reading through a separate connection shows what the database stored, not what the dataset
    // has in memory.
    QCOMPARE(other.scalar(QStringLiteral("SELECT %1 FROM SATIS_FATURASI_UST").arg(field)), text);
    // The engine's character count has to equal the QString length, so each Turkish letter was
    // stored as one character.
    QCOMPARE(other.scalar(QStringLiteral("SELECT CHAR_LENGTH(%1) FROM SATIS_FATURASI_UST").arg(field)).toInt(),
             text.size());
}

void TestTurkishText::characterOutsideCodePageIsRefused_data()
{
    columns();
    QTest::newRow("varchar") << "UNVANI" << QStringLiteral("Tutar 5 ₺");
    QTest::newRow("text blob") << "TANI_ADI" << QStringLiteral("Tutar 5 ₺");
}

void TestTurkishText::characterOutsideCodePageIsRefused()
{
    QFETCH(QString, field);
    QFETCH(QString, text);

    CompanyFixture f;
    f.addHeader();
    fb::Dataset& headers = f.module.Tbl_Fatura_Ust;
    headers.edit();
    headers.fieldByName(field).setString(text);
    const auto error = caughtError([&] { headers.post(); });
    QVERIFY(error);
    const QString firstLine = error->message().section(QLatin1Char('\n'), 0, 0);
    QVERIFY2(firstLine.contains(QLatin1String("1254")), qPrintable(error->message()));
    QVERIFY(error->message().endsWith(error->engineText()));
    QVERIFY(!error->engineText().isEmpty());
    // The refused post leaves the row in Edit with the typed text, so the user can correct it.
    QCOMPARE(headers.state(), fb::DatasetState::Edit);
    QCOMPARE(headers.fieldByName(field).asString(), text);
}

QTEST_GUILESS_MAIN(TestTurkishText)
#include "tst_turkish_text.moc"
