/*
 * Reads and writes two settings files through IniFile, both in the "Ayarlar" folder under the
 * program folder. Db_Ayar.ini holds the data folder, the database login and the backup options;
 * Acilis.ini holds the remembered login. Every getter reads its file again, and every setter
 * rewrites the whole file. A write of several keys is therefore several file writes, and a
 * FileWriteError from a later one leaves the earlier ones on disk.
 */
#include "core/program_settings.h"

#include "core/data_paths.h"
#include "core/password_codec.h"

#include <QDir>
#include <QFileInfo>

namespace core {

namespace {

const QString kSettingsFolder = QStringLiteral("Ayarlar");

const QString kDataFolderSection = QStringLiteral("DB_YOL");
const QString kDataFolderKey = QStringLiteral("Veri Tabanı Yol");
const QString kConnectionSection = QStringLiteral("BAGLANTI");
const QString kDatabaseUserKey = QStringLiteral("Kullanici");
const QString kDatabasePasswordKey = QStringLiteral("Sifre");

const QString kBackupSection = QStringLiteral("YEDEK");
const QString kAutomaticBackupKey = QStringLiteral("Otomatik");
const QString kBackupsKeptKey = QStringLiteral("Saklanacak");

const QString kLoginSection = QStringLiteral("ACILIS");
const QString kRememberKey = QStringLiteral("ANIMSA");
const QString kCompanyKey = QStringLiteral("FIRMA");
const QString kUserKey = QStringLiteral("KULLANICI");
const QString kPasswordKey = QStringLiteral("SIFRE");

const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");

QString settingsFile(const QString& programFolder, const QString& fileName)
{
    return QDir(programFolder).filePath(kSettingsFolder + u'/' + fileName);
}

// Only the exact spellings count: "true" leaves the remember box as it is.
std::optional<bool> parseTrueFalse(const QString& value)
{
    if (value == kTrue)
        return true;
    if (value == kFalse)
        return false;
    return std::nullopt;
}

} // namespace

DatabaseSettings::DatabaseSettings(const QString& programFolder)
    : m_file(settingsFile(programFolder, QStringLiteral("Db_Ayar.ini")))
{
}

QString DatabaseSettings::dataFolder() const
{
    return m_file.value(kDataFolderSection, kDataFolderKey);
}

std::optional<QString> DatabaseSettings::dataFolderProblem() const
{
    const DataPaths paths(dataFolder());
    const QString file = QDir::toNativeSeparators(filePath());
    // The messages are Turkish and go to the user; an empty setting is reported before any check
    // on disk.
    if (paths.dataFolder().isEmpty())
        return QStringLiteral("\"%1\" ayar dosyasında veri klasörü (%2) boş.").arg(file, kDataFolderKey);
    // A server path is accepted without looking for a file; a local folder must hold the registry
    // database file.
    if (paths.isServerPath() || QFileInfo(paths.registryDatabase()).isFile())
        return std::nullopt;
    return QStringLiteral("\"%1\" ayar dosyasındaki veri klasörü (%2) kullanılamıyor: \"%3\" klasöründe "
                          "kayıt veri tabanı %4 yok.")
        .arg(file, kDataFolderKey, paths.dataFolder(), QFileInfo(paths.registryDatabase()).fileName());
}

QString DatabaseSettings::databaseUser() const
{
    return m_file.value(kConnectionSection, kDatabaseUserKey);
}

QString DatabaseSettings::databasePassword() const
{
    return m_file.value(kConnectionSection, kDatabasePasswordKey);
}

AutomaticBackup DatabaseSettings::automaticBackup() const
{
    AutomaticBackup backup;
    // A missing key or any spelling other than the exact "True" or "False" means off.
    backup.enabled = parseTrueFalse(m_file.value(kBackupSection, kAutomaticBackupKey)).value_or(false);
    bool ok = false;
    const int keep = m_file.value(kBackupSection, kBackupsKeptKey).trimmed().toInt(&ok);
    // Only an integer of one or more replaces the default count; blanks around it are allowed.
    if (ok && keep >= 1)
        backup.keep = keep;
    return backup;
}

void DatabaseSettings::writeDataFolder(const QString& folder)
{
    m_file.setValue(kDataFolderSection, kDataFolderKey, folder);
}

void DatabaseSettings::writeDatabaseLogin(const QString& user, const QString& password)
{
    m_file.setValue(kConnectionSection, kDatabaseUserKey, user);
    // The database password is written as given, not through encodePassword.
    m_file.setValue(kConnectionSection, kDatabasePasswordKey, password);
}

LoginSettings::LoginSettings(const QString& programFolder)
    : m_file(settingsFile(programFolder, QStringLiteral("Acilis.ini")))
{
}

RememberedLogin LoginSettings::read() const
{
    // remember stays empty for any value other than the exact "True" or "False", so the caller can
    // leave the box as it was.
    return RememberedLogin{
        parseTrueFalse(m_file.value(kLoginSection, kRememberKey)),
        m_file.value(kLoginSection, kCompanyKey),
        m_file.value(kLoginSection, kUserKey),
        decodePassword(m_file.value(kLoginSection, kPasswordKey)),
    };
}

void LoginSettings::store(bool remember, const QString& company, const QString& user, const QString& password)
{
    // When not remembering, company, user and password are cleared rather than left in the file.
    m_file.setValue(kLoginSection, kRememberKey, remember ? kTrue : kFalse);
    m_file.setValue(kLoginSection, kCompanyKey, remember ? company : QString());
    m_file.setValue(kLoginSection, kUserKey, remember ? user : QString());
    // The login password is stored scrambled by encodePassword, and read() reverses it with
    // decodePassword.
    m_file.setValue(kLoginSection, kPasswordKey, remember ? encodePassword(password) : QString());
}

} // namespace core
