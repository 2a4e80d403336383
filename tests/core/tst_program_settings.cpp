/*
 * Qt Test cases for core::DatabaseSettings and core::LoginSettings, which read and write settings
 * files in the Ayarlar folder under a program folder. Each test gets a fresh temporary program
 * folder with that subfolder. It then writes raw file bytes or calls the write methods, and checks
 * the exact bytes on disk together with the values read back. The values covered are the data
 * folder and database login, the automatic backup options, the remembered login with its encoded
 * password, and the one-line problem text for an unusable data folder.
 */
#include "core/file_write_error.h"
#include "core/program_settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// A failed open marks the test failed but only returns from this helper.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A missing file reads as empty bytes.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestProgramSettings : public QObject {
    Q_OBJECT

private slots:
    void init();
    void readsDataFolderFromInstalledFile();
    void writesDatabaseSettings();
    void namesAnUnusableDataFolder_data();
    void namesAnUnusableDataFolder();
    void readsAutomaticBackup_data();
    void readsAutomaticBackup();
    void readsRememberFlagExactly_data();
    void readsRememberFlagExactly();
    void storesRememberedLogin_data();
    void storesRememberedLogin();
    void uncheckedStoreEmptiesValuesKeepingKeys();
    void storeWithoutSettingsFolderFails();

private:
    std::optional<QTemporaryDir> m_programFolder;
};

// Each test gets a new program folder, and the old one is removed when its QTemporaryDir is
// replaced. The Ayarlar subfolder must exist for writes to succeed;
// storeWithoutSettingsFolderFails removes it on purpose.
void TestProgramSettings::init()
{
    m_programFolder.emplace();
    QVERIFY(m_programFolder->isValid());
    QVERIFY(QDir(m_programFolder->path()).mkdir(QStringLiteral("Ayarlar")));
}

// The file is written only after the object exists, yet dataFolder then finds the value. So values
// are read from the file when asked for, not fixed at construction. The section and key are
// spelled in a different case from what writeDataFolder writes.
void TestProgramSettings::readsDataFolderFromInstalledFile()
{
    const core::DatabaseSettings settings(m_programFolder->path());
    QCOMPARE(settings.filePath(), m_programFolder->filePath(QStringLiteral("Ayarlar/Db_Ayar.ini")));
    QCOMPARE(settings.dataFolder(), QString());

    writeFile(settings.filePath(), "[db_yol]\r\nVER\xDD TABANI YOL=C:\\Orvek\\Data\r\n");
    QCOMPARE(settings.dataFolder(), QStringLiteral("C:\\Orvek\\Data"));
    QCOMPARE(settings.databaseUser(), QString());
}

// Both sections land in one file, in the order of the calls. The database password is written as
// given, unlike SIFRE in LoginSettings, which is stored encoded.
void TestProgramSettings::writesDatabaseSettings()
{
    core::DatabaseSettings settings(m_programFolder->path());
    settings.writeDataFolder(QStringLiteral("/srv/orvek"));
    settings.writeDatabaseLogin(QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));

    QCOMPARE(readFile(settings.filePath()),
             QByteArray("[DB_YOL]\r\nVeri Taban\xFD Yol=/srv/orvek\r\n"
                        "[BAGLANTI]\r\nKullanici=SYSDBA\r\nSifre=masterkey\r\n"));
    QCOMPARE(settings.dataFolder(), QStringLiteral("/srv/orvek"));
    QCOMPARE(settings.databaseUser(), QStringLiteral("SYSDBA"));
    QCOMPARE(settings.databasePassword(), QStringLiteral("masterkey"));
}

// named is a fragment the problem text must contain, and an empty fragment means no problem is
// expected. {program} stands for the temporary program folder. A folder counts as usable when
// FIRMA.FDB is in it. A path with a host prefix is not reported.
void TestProgramSettings::namesAnUnusableDataFolder_data()
{
    QTest::addColumn<QString>("dataFolder");
    QTest::addColumn<QString>("named");

    // clang-format off
    QTest::newRow("empty") << "" << "veri klasörü (Veri Tabanı Yol) boş";
    QTest::newRow("garbage") << "\x01%1??**" << "\"\x01%1??**\" klasöründe kayıt veri tabanı FIRMA.FDB yok";
    QTest::newRow("folder without the registry") << "{program}" << "\"{program}\" klasöründe";
    QTest::newRow("folder with the registry") << "{program}/Ayarlar" << "";
    QTest::newRow("server path") << "sunucu:/srv/orvek" << "";
    // clang-format on
}

// FIRMA.FDB is put in Ayarlar for every row, so only folders that point there pass. Any problem
// text begins with the quoted settings file path and fits on one line.
void TestProgramSettings::namesAnUnusableDataFolder()
{
    QFETCH(QString, dataFolder);
    QFETCH(QString, named);
    dataFolder.replace(QStringLiteral("{program}"), m_programFolder->path());
    named.replace(QStringLiteral("{program}"), m_programFolder->path());
    writeFile(m_programFolder->filePath(QStringLiteral("Ayarlar/FIRMA.FDB")), "kayıt");
    core::DatabaseSettings settings(m_programFolder->path());
    settings.writeDataFolder(dataFolder);

    const std::optional<QString> problem = settings.dataFolderProblem();

    QCOMPARE(problem.has_value(), !named.isEmpty());
    if (problem) {
        QVERIFY2(problem->startsWith(u'"' + settings.filePath() + u'"'), qPrintable(*problem));
        QVERIFY2(problem->contains(named), qPrintable(*problem));
        QVERIFY(!problem->contains(u'\n'));
    }
}

// Only the exact spellings "True" and "False" give a flag. Any other case, an empty value or a
// missing key gives no value.
void TestProgramSettings::readsRememberFlagExactly_data()
{
    QTest::addColumn<QByteArray>("animsaLine");
    QTest::addColumn<std::optional<bool>>("remember");

    QTest::newRow("True") << QByteArray("ANIMSA=True\r\n") << std::optional<bool>(true);
    QTest::newRow("False") << QByteArray("ANIMSA=False\r\n") << std::optional<bool>(false);
    QTest::newRow("lower case") << QByteArray("ANIMSA=true\r\n") << std::optional<bool>();
    QTest::newRow("upper case") << QByteArray("ANIMSA=TRUE\r\n") << std::optional<bool>();
    QTest::newRow("empty") << QByteArray("ANIMSA=\r\n") << std::optional<bool>();
    QTest::newRow("missing") << QByteArray() << std::optional<bool>();
}

// The values fill the fields whatever the flag says.
void TestProgramSettings::readsRememberFlagExactly()
{
    QFETCH(QByteArray, animsaLine);
    QFETCH(std::optional<bool>, remember);

    const core::LoginSettings settings(m_programFolder->path());
    // SIFRE holds an encoded password, which read decodes to "abc". KULLANICI is stored in
    // code-page bytes.
    writeFile(settings.filePath(), "[ACILIS]\r\n" + animsaLine + "FIRMA=01\r\nKULLANICI=ADM\xDDN\r\nSIFRE=OM9Z\r\n");

    const core::RememberedLogin login = settings.read();
    QCOMPARE(login.remember, remember);
    QCOMPARE(login.company, QStringLiteral("01"));
    QCOMPARE(login.user, QStringLiteral("ADMİN"));
    QCOMPARE(login.password, QStringLiteral("abc"));
}

// An empty password is still written, as an empty SIFRE line.
void TestProgramSettings::storesRememberedLogin_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("sifreLine");

    QTest::newRow("password encoded") << QStringLiteral("abc") << QByteArray("SIFRE=OM9Z\r\n");
    QTest::newRow("password kept elsewhere") << QString() << QByteArray("SIFRE=\r\n");
}

// store writes ANIMSA, FIRMA, KULLANICI and SIFRE in that order with CRLF endings, and read gives
// the same values back.
void TestProgramSettings::storesRememberedLogin()
{
    QFETCH(QString, password);
    QFETCH(QByteArray, sifreLine);

    core::LoginSettings settings(m_programFolder->path());
    settings.store(true, QStringLiteral("01"), QStringLiteral("ŞÜKRÜ"), password);

    QCOMPARE(readFile(settings.filePath()),
             "[ACILIS]\r\nANIMSA=True\r\nFIRMA=01\r\nKULLANICI=\xDE\xDCKR\xDC\r\n" + sifreLine);
    const core::RememberedLogin login = settings.read();
    QCOMPARE(login.remember, std::optional<bool>(true));
    QCOMPARE(login.user, QStringLiteral("ŞÜKRÜ"));
    QCOMPARE(login.password, password);
}

// Storing with remember off rewrites ANIMSA as False. It keeps the FIRMA, KULLANICI and SIFRE keys
// but empties their values, even though values were passed.
void TestProgramSettings::uncheckedStoreEmptiesValuesKeepingKeys()
{
    core::LoginSettings settings(m_programFolder->path());
    settings.store(true, QStringLiteral("01"), QStringLiteral("ADMIN"), QStringLiteral("gizli"));
    settings.store(false, QStringLiteral("01"), QStringLiteral("ADMIN"), QStringLiteral("gizli"));

    QCOMPARE(readFile(settings.filePath()),
             QByteArray("[ACILIS]\r\nANIMSA=False\r\nFIRMA=\r\nKULLANICI=\r\nSIFRE=\r\n"));
}

// Without the Ayarlar folder, read gives no remember flag and does not throw. store throws
// FileWriteError naming the settings file path.
void TestProgramSettings::storeWithoutSettingsFolderFails()
{
    QVERIFY(QDir(m_programFolder->path()).rmdir(QStringLiteral("Ayarlar")));
    core::LoginSettings settings(m_programFolder->path());
    QCOMPARE(settings.read().remember, std::optional<bool>());

    try {
        settings.store(true, QStringLiteral("01"), QStringLiteral("ADMIN"), QStringLiteral("x"));
        QFAIL("store wrote without the settings folder");
    } catch (const core::FileWriteError& error) {
        QCOMPARE(error.message(), QStringLiteral("Unable to write to ") + settings.filePath());
    }
}

// Without a YEDEK section, backup is off and 7 copies are kept. Only the exact "True" enables it.
// A keep count of 0, or one that is not a number, falls back to 7.
void TestProgramSettings::readsAutomaticBackup_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("keep");
    // clang-format off
    QTest::newRow("no section")        << QByteArray()                                         << false << 7;
    QTest::newRow("on, keep 3")        << QByteArray("[YEDEK]\r\nOtomatik=True\r\nSaklanacak=3\r\n") << true  << 3;
    QTest::newRow("off")               << QByteArray("[YEDEK]\r\nOtomatik=False\r\nSaklanacak=3\r\n") << false << 3;
    QTest::newRow("not exact, keep 0") << QByteArray("[YEDEK]\r\nOtomatik=true\r\nSaklanacak=0\r\n") << false << 7;
    QTest::newRow("keep not a number") << QByteArray("[YEDEK]\r\nOtomatik=True\r\nSaklanacak=on\r\n") << true  << 7;
    // clang-format on
}

// automaticBackup is called once for each field it checks.
void TestProgramSettings::readsAutomaticBackup()
{
    QFETCH(QByteArray, section);
    QFETCH(bool, enabled);
    QFETCH(int, keep);
    const core::DatabaseSettings settings(m_programFolder->path());
    writeFile(settings.filePath(), "[DB_YOL]\r\nVeri Tabanı Yol=/veri\r\n" + section);
    QCOMPARE(settings.automaticBackup().enabled, enabled);
    QCOMPARE(settings.automaticBackup().keep, keep);
}

QTEST_APPLESS_MAIN(TestProgramSettings)
#include "tst_program_settings.moc"
