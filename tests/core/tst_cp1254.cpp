/*
 * Checks the conversion between QString and Windows code page 1254 bytes in both directions. It
 * also checks the lookup that reports the first character with no byte in that page, and that
 * canEncodeCp1254 agrees with that lookup.
 */
#include "core/cp1254.h"

#include <QTest>

class TestCp1254 : public QObject {
    Q_OBJECT

private slots:
    void convertsBothWays_data();
    void convertsBothWays();
    void findsCharacterWithoutByte_data();
    void findsCharacterWithoutByte();
};

void TestCp1254::convertsBothWays_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("ascii") << QStringLiteral("FIRMA.FDB") << QByteArray("FIRMA.FDB");
    QTest::newRow("turkish capitals") << QStringLiteral("ÇĞİÖŞÜ") << QByteArray::fromHex("c7d0ddd6dedc");
    QTest::newRow("turkish small") << QStringLiteral("çğıöşü") << QByteArray::fromHex("e7f0fdf6fefc");
    QTest::newRow("euro and quotes") << QStringLiteral("€“”") << QByteArray::fromHex("809394");
    // A null string and an empty byte array convert to each other.
    QTest::newRow("empty") << QString() << QByteArray();
}

void TestCp1254::convertsBothWays()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);

    QCOMPARE(core::toCp1254(text), bytes);
    QCOMPARE(core::fromCp1254(bytes), text);
    // Every row of this table must be fully encodable, so the round trip is only tested on text
    // that has bytes.
    QVERIFY(core::canEncodeCp1254(text));
}

void TestCp1254::findsCharacterWithoutByte_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("missing"); // empty: everything can be encoded

    QTest::newRow("turkish text") << QStringLiteral("Şirket Ünvanı") << QString();
    QTest::newRow("lira sign") << QStringLiteral("Tutar: 5 ₺") << QStringLiteral("₺");
    QTest::newRow("first of two") << QStringLiteral("a→₺") << QStringLiteral("→");
    // A character outside the basic plane comes back as both of its UTF-16 units, not as a lone
    // surrogate.
    QTest::newRow("surrogate pair kept whole") << QStringLiteral("ab😀c") << QStringLiteral("😀");
    // A character with no exact byte is reported, not replaced by a similar letter: the fullwidth
    // A is not taken as A, and ð is not taken as ğ.
    QTest::newRow("no best-fit letter") << QStringLiteral("Ａ") << QStringLiteral("Ａ");
    QTest::newRow("look-alike of ğ") << QStringLiteral("ð") << QStringLiteral("ð");
}

void TestCp1254::findsCharacterWithoutByte()
{
    QFETCH(QString, text);
    QFETCH(QString, missing);

    // value_or turns "no such character" into an empty string, which matches the empty missing
    // column. The next check ties canEncodeCp1254 to the same answer.
    QCOMPARE(core::firstNonCp1254Character(text).value_or(QString()), missing);
    QCOMPARE(core::canEncodeCp1254(text), missing.isEmpty());
}

QTEST_APPLESS_MAIN(TestCp1254)
#include "tst_cp1254.moc"
