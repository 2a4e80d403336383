/*
 * Qt Test cases for core::encodePassword and core::decodePassword, which turn a password into
 * encoded text through its cp1254 bytes and back again. The rows pin known encodings, the encoded
 * length for each byte count, and decoding that stops at the first character outside the
 * encoding's alphabet. One test round-trips every byte from 1 to 255 plus Turkish letters.
 */
#include "core/cp1254.h"
#include "core/password_codec.h"

#include <QTest>

class TestPasswordCodec : public QObject {
    Q_OBJECT

private slots:
    void encodesKnownPasswords_data();
    void encodesKnownPasswords();
    void decodingStopsOutsideAlphabet_data();
    void decodingStopsOutsideAlphabet();
    void lengthFollowsBytes_data();
    void lengthFollowsBytes();
    void everyCp1254CharacterRoundTrips();
};

// "ş" is encoded from its single cp1254 byte, so it gives two characters, just like the one-byte
// "a". The empty password encodes to empty text.
void TestPasswordCodec::encodesKnownPasswords_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("encoded");

    QTest::newRow("three bytes") << QStringLiteral("abc") << QStringLiteral("OM9Z");
    QTest::newRow("two bytes") << QStringLiteral("ab") << QStringLiteral("OM8");
    QTest::newRow("one byte") << QStringLiteral("a") << QStringLiteral("OG");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("turkish letter as its cp1254 byte") << QStringLiteral("ş") << QStringLiteral("/W");
}

void TestPasswordCodec::encodesKnownPasswords()
{
    QFETCH(QString, password);
    QFETCH(QString, encoded);

    QCOMPARE(core::encodePassword(password), encoded);
    QCOMPARE(core::decodePassword(encoded), password);
}

// Decoding keeps the bytes completed before the first character not in the alphabet. "=" is not in
// it, so nothing after it is read. A lone character carries too few bits for a byte and decodes to
// nothing.
void TestPasswordCodec::decodingStopsOutsideAlphabet_data()
{
    QTest::addColumn<QString>("encoded");
    QTest::addColumn<QString>("decoded");

    QTest::newRow("star") << QStringLiteral("OM*9Z") << QStringLiteral("a");
    QTest::newRow("padding is not in the alphabet") << QStringLiteral("OG==OG") << QStringLiteral("a");
    QTest::newRow("turkish letter") << QStringLiteral("OMş9Z") << QStringLiteral("a");
    QTest::newRow("at the start") << QStringLiteral(" OM9Z") << QString();
    QTest::newRow("leftover bits dropped") << QStringLiteral("O") << QString();
}

void TestPasswordCodec::decodingStopsOutsideAlphabet()
{
    QFETCH(QString, encoded);
    QFETCH(QString, decoded);

    QCOMPARE(core::decodePassword(encoded), decoded);
}

// Each 3 bytes give 4 characters, and 1 or 2 leftover bytes give 2 or 3 more, with no padding. So
// 4 bytes give 4 + 2 = 6 characters, and 30 bytes give 10 × 4 = 40.
void TestPasswordCodec::lengthFollowsBytes_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<int>("characters");

    // "ğ" is one byte in cp1254 (two in UTF-8), so the counts show what is encoded.
    QTest::newRow("1") << 1 << 2;
    QTest::newRow("2") << 2 << 3;
    QTest::newRow("3") << 3 << 4;
    QTest::newRow("4") << 4 << 6;
    QTest::newRow("30") << 30 << 40;
}

void TestPasswordCodec::lengthFollowsBytes()
{
    QFETCH(int, bytes);
    QFETCH(int, characters);

    const QString password(bytes, u'ğ');
    const QString encoded = core::encodePassword(password);
    QCOMPARE(encoded.size(), characters);
    QCOMPARE(core::decodePassword(encoded), password);
}

// Every byte from 1 to 255 is decoded from cp1254 into the password, and Turkish letters typed as
// Unicode are added after it.
void TestPasswordCodec::everyCp1254CharacterRoundTrips()
{
    QByteArray bytes;
    for (int byte = 1; byte < 256; ++byte)
        bytes += static_cast<char>(byte);
    const QString password = core::fromCp1254(bytes) + QStringLiteral(" Şifre ĞÜİıöç");

    QCOMPARE(core::decodePassword(core::encodePassword(password)), password);
}

QTEST_APPLESS_MAIN(TestPasswordCodec)
#include "tst_password_codec.moc"
