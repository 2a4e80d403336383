/*
 * Qt Test cases for core::IniFile, which reads and rewrites a settings file in place, byte for
 * byte. Each test writes raw bytes into a fresh temporary folder, opens the file with IniFile,
 * then checks value lookups, the exact bytes left after setValue, the file mode, or that a refused
 * write throws FileWriteError and leaves the old file as it was. Lookups ignore case in section
 * and key names, including Turkish dotted and dotless i. A write keeps every untouched line and
 * the file's own line endings.
 */
#include "core/file_write_error.h"
#include "core/ini_file.h"
#include "support/blocked_writes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// Written as raw bytes so the test does not lean on the code it checks: 0xFD is "ı".
const QByteArray kSample = "; Kurulum yazar\r\n"
                           "[DB_YOL]\r\n"
                           "Veri Taban\xFD Yol = /srv/veri  \r\n"
                           "\r\n"
                           "[Diger]\r\n"
                           "Adres=http://a/?x=1\r\n"
                           "\tBosluklu\t=\t iki kelime \t\r\n"
                           ";Gizli=1\r\n";

// A failed open marks the test failed but only returns from this helper, so the caller carries on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A missing or unreadable file reads as empty bytes. For that reason refusedWriteKeepsFile also
// checks QFile::exists.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Attempts one write and returns the FileWriteError message, or nullopt if the write succeeded.
std::optional<QString> writeErrorOf(core::IniFile& ini)
{
    try {
        ini.setValue(QStringLiteral("ACILIS"), QStringLiteral("ANIMSA"), QStringLiteral("True"));
    } catch (const core::FileWriteError& error) {
        return error.message();
    }
    return std::nullopt;
}

} // namespace

class TestIniFile : public QObject {
    Q_OBJECT

private slots:
    void init();
    void readsValues_data();
    void readsValues();
    void missingFileReadsEmpty();
    void loneCarriageReturnEndsALine_data();
    void loneCarriageReturnEndsALine();
    void writesInPlace_data();
    void writesInPlace();
    void createsFileWithTurkishKey();
    void fileModeIsOwnerOnlyWhenCreatedAndKeptOnRewrite_data();
    void fileModeIsOwnerOnlyWhenCreatedAndKeptOnRewrite();
    void refusedWriteKeepsFile_data();
    void refusedWriteKeepsFile();
    void fullDiskKeepsFile();

private:
    // init runs before each test and replaces this folder. The old QTemporaryDir is destroyed and
    // removes its folder, so each test starts empty.
    std::optional<QTemporaryDir> m_dir;
};

void TestIniFile::init()
{
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
}

// The rows show that matching ignores case, including "İ" against "i" and "I" against "ı". The
// value starts after the first "=", so a URL that contains "=" stays whole. Blanks and tabs around
// names and values are trimmed. A line starting with ";" is a comment. A key in another section,
// or in a missing section, reads as empty.
void TestIniFile::readsValues_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    // clang-format off
    QTest::newRow("exact names") << "DB_YOL" << "Veri Tabanı Yol" << "/srv/veri";
    QTest::newRow("names in other case") << "db_yol" << "VERİ TABANI YOL" << "/srv/veri";
    QTest::newRow("value after the first =") << "diger" << "ADRES" << "http://a/?x=1";
    QTest::newRow("blanks and tabs trimmed") << "DIGER" << "bosluklu" << "iki kelime";
    QTest::newRow("commented out key") << "Diger" << "Gizli" << "";
    QTest::newRow("key of another section") << "DB_YOL" << "Adres" << "";
    QTest::newRow("missing section") << "ACILIS" << "Veri Tabanı Yol" << "";
    // clang-format on
}

// The file is written again for every row, so no row sees another row's changes.
void TestIniFile::readsValues()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);

    const QString path = m_dir->filePath(QStringLiteral("Db_Ayar.ini"));
    writeFile(path, kSample);
    QCOMPARE(core::IniFile(path).value(section, key), value);
}

// Neither the folder nor the file exists. Reading gives empty text and does not throw.
void TestIniFile::missingFileReadsEmpty()
{
    const core::IniFile ini(m_dir->filePath(QStringLiteral("yok/Acilis.ini")));
    QCOMPARE(ini.value(QStringLiteral("ACILIS"), QStringLiteral("ANIMSA")), QString());
}

// Each row treats a lone CR as a line end. Writing replaces only the value, so each line keeps its
// own ending, whether CRLF, LF or CR. In "LF then CR" the two characters are two line ends with an
// empty line between them, not one CRLF.
void TestIniFile::loneCarriageReturnEndsALine_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QByteArray>("afterWrite");

    QTest::newRow("CR at the end of the file") << QByteArray("[BAGLANTI]\r\nKullanici=SYSDBA\r\nSifre=x\r") << "x"
                                               << QByteArray("[BAGLANTI]\r\nKullanici=SYSDBA\r\nSifre=yeni\r");
    QTest::newRow("CR before LF-ended lines") << QByteArray("[BAGLANTI]\nSifre=x\r\nKullanici=SYSDBA\n") << "x"
                                              << QByteArray("[BAGLANTI]\nSifre=yeni\r\nKullanici=SYSDBA\n");
    QTest::newRow("CR only file") << QByteArray("[DIGER]\rSifre=z\r[BAGLANTI]\rSifre=x\rKullanici=SYSDBA\r") << "x"
                                  << QByteArray("[DIGER]\rSifre=z\r[BAGLANTI]\rSifre=yeni\rKullanici=SYSDBA\r");
    // The last line had no ending. Appending gives it a CR, matching the file's CR-only endings,
    // and the new line ends with CR too.
    QTest::newRow("CR only file, new key keeps CR")
        << QByteArray("[BAGLANTI]\rKullanici=SYSDBA") << "" << QByteArray("[BAGLANTI]\rKullanici=SYSDBA\rSifre=yeni\r");
    QTest::newRow("LF then CR is two line ends") << QByteArray("[BAGLANTI]\n\rSifre=x\nKullanici=SYSDBA") << "x"
                                                 << QByteArray("[BAGLANTI]\n\rSifre=yeni\nKullanici=SYSDBA");
}

// Reading Kullanici after the write shows the rewrite did not merge it into the line before.
void TestIniFile::loneCarriageReturnEndsALine()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, read);
    QFETCH(QByteArray, afterWrite);

    const QString path = m_dir->filePath(QStringLiteral("Db_Ayar.ini"));
    writeFile(path, before);
    core::IniFile ini(path);
    QCOMPARE(ini.value(QStringLiteral("BAGLANTI"), QStringLiteral("Sifre")), read);
    ini.setValue(QStringLiteral("BAGLANTI"), QStringLiteral("Sifre"), QStringLiteral("yeni"));
    QCOMPARE(readFile(path), afterWrite);
    QCOMPARE(ini.value(QStringLiteral("BAGLANTI"), QStringLiteral("Kullanici")), QStringLiteral("SYSDBA"));
}

// A replacement keeps the key's spelling and the spacing before the value that the file already
// had; only the old value, trailing blanks included, is replaced. A new key goes right after the
// section's last key line, before the blank line. A new section is added at the end. An empty file
// gets CRLF endings.
void TestIniFile::writesInPlace_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    // clang-format off
    QTest::newRow("replace keeps key spelling and every other line")
        << kSample << "db_yol" << "VERİ TABANI YOL" << "/yeni"
        << QByteArray(kSample).replace("/srv/veri  ", "/yeni");
    QTest::newRow("new key goes before the blank line")
        << kSample << "DB_YOL" << "Kullanici" << "SYSDBA"
        << QByteArray(kSample).replace("  \r\n\r\n", "  \r\nKullanici=SYSDBA\r\n\r\n");
    QTest::newRow("new section at the end")
        << kSample << "ACILIS" << "ANIMSA" << "True" << kSample + "[ACILIS]\r\nANIMSA=True\r\n";
    QTest::newRow("bare LF stays LF")
        << QByteArray("[A]\nk=1\n") << "A" << "k2" << "v" << QByteArray("[A]\nk=1\nk2=v\n");
    // A last line that had no ending still has none after its value is replaced.
    QTest::newRow("replace on a last line without newline")
        << QByteArray("[A]\r\nk=1") << "A" << "k" << "2" << QByteArray("[A]\r\nk=2");
    // Appending first ends the old last line. It uses CRLF, the ending the file's first line uses.
    QTest::newRow("append after a last line without newline")
        << QByteArray("[A]\r\nk=1") << "B" << "x" << "v" << QByteArray("[A]\r\nk=1\r\n[B]\r\nx=v\r\n");
    QTest::newRow("empty file gets CRLF")
        << QByteArray() << "A" << "k" << "v" << QByteArray("[A]\r\nk=v\r\n");
    // The value is written in the file's single-byte code page, not as UTF-8.
    QTest::newRow("value in cp1254")
        << QByteArray("[A]\r\nk=\r\n") << "A" << "k" << "Şirket"
        << QByteArray("[A]\r\nk=\xDE" "irket\r\n");
    // clang-format on
}

// The value is also read back through the same object, so what it holds matches the rewritten
// file.
void TestIniFile::writesInPlace()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    const QString path = m_dir->filePath(QStringLiteral("ayar.ini"));
    writeFile(path, before);
    core::IniFile ini(path);
    ini.setValue(section, key, value);
    QCOMPARE(readFile(path), after);
    QCOMPARE(ini.value(section, key), value);
}

// The file does not exist yet. setValue creates it with the section, the key in its code-page
// bytes, and CRLF endings.
void TestIniFile::createsFileWithTurkishKey()
{
    const QString path = m_dir->filePath(QStringLiteral("Db_Ayar.ini"));
    core::IniFile ini(path);
    ini.setValue(QStringLiteral("DB_YOL"), QStringLiteral("Veri Tabanı Yol"), QStringLiteral("/srv/veri"));

    QCOMPARE(readFile(path), QByteArray("[DB_YOL]\r\nVeri Taban\xFD Yol=/srv/veri\r\n"));
}

// A new file gets only owner read and write bits. An existing file keeps whatever mode it had,
// even one readable by all.
void TestIniFile::fileModeIsOwnerOnlyWhenCreatedAndKeptOnRewrite_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("expected");

    const int ownerOnly = int(QFile::ReadOwner | QFile::WriteOwner);
    const int readableByAll = ownerOnly | int(QFile::ReadGroup | QFile::ReadOther);
    QTest::newRow("created") << false << 0 << ownerOnly;
    QTest::newRow("owner-only kept") << true << ownerOnly << ownerOnly;
    QTest::newRow("readable by all kept") << true << readableByAll << readableByAll;
}

// The settings files hold the database password.
void TestIniFile::fileModeIsOwnerOnlyWhenCreatedAndKeptOnRewrite()
{
    QFETCH(bool, existing);
    QFETCH(int, mode);
    QFETCH(int, expected);

    const QString path = m_dir->filePath(QStringLiteral("Db_Ayar.ini"));
    if (existing) {
        writeFile(path, kSample);
        QVERIFY(QFile::setPermissions(path, QFile::Permissions(mode)));
    }
    // Two writes run, so the second rewrite must also keep the mode set when the file was created.
    core::IniFile ini(path);
    ini.setValue(QStringLiteral("BAGLANTI"), QStringLiteral("Sifre"), QStringLiteral("gizli"));
    ini.setValue(QStringLiteral("BAGLANTI"), QStringLiteral("Kullanici"), QStringLiteral("SYSDBA"));

    // The User flags describe the current user's own access and depend on who runs the test, so
    // they are masked out. Only the owner, group and other bits are compared.
    constexpr QFile::Permissions userBits = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    QCOMPARE(int(QFile::permissions(path) & ~userBits), expected);
}

// The write is refused either because the folder is missing or because the file has only read
// bits.
void TestIniFile::refusedWriteKeepsFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("readOnly");

    QTest::newRow("folder missing") << "Ayarlar/Acilis.ini" << false;
    QTest::newRow("read-only file") << "Acilis.ini" << true;
}

// The message names the path. A read-only file keeps its old bytes, and a missing folder leaves no
// file behind.
void TestIniFile::refusedWriteKeepsFile()
{
    QFETCH(QString, fileName);
    QFETCH(bool, readOnly);

    const QString path = m_dir->filePath(fileName);
    if (readOnly) {
        writeFile(path, kSample);
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    }
    core::IniFile ini(path);

    QCOMPARE(writeErrorOf(ini), QStringLiteral("Unable to write to ") + path);
    QCOMPARE(readFile(path), readOnly ? kSample : QByteArray());
    QCOMPARE(QFile::exists(path), readOnly);
}

// The rewrite is attempted while a FileSizeLimit of 16 is in force. That is fewer bytes than
// kSample. The inner block ensures fullDisk is destroyed before the file is read back. The write
// must fail and the old bytes must remain.
void TestIniFile::fullDiskKeepsFile()
{
    const QString path = m_dir->filePath(QStringLiteral("Db_Ayar.ini"));
    writeFile(path, kSample);
    core::IniFile ini(path);
    {
        const FileSizeLimit fullDisk(16);
        QVERIFY(writeErrorOf(ini).has_value());
    }
    QCOMPARE(readFile(path), kSample);
}

QTEST_APPLESS_MAIN(TestIniFile)
#include "tst_ini_file.moc"
