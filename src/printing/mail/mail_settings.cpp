/*
 * Reads and writes the SMTP account in the program folder's Ayarlar/Eposta.ini, section SMTP, one
 * key per MailSettings field, with the security kind stored by name. When read, a missing,
 * non-numeric or out-of-range number falls back to its default and an unknown security name to
 * None. Writing creates the Ayarlar folder first and writes all seven keys each time.
 */
#include "printing/mail/mail_settings.h"

#include "core/ini_file.h"

#include <QDir>

#include <array>

namespace mail {

namespace {

const QString kSection = QStringLiteral("SMTP");
const QString kServer = QStringLiteral("Sunucu");
const QString kPort = QStringLiteral("Port");
const QString kSecurity = QStringLiteral("Guvenlik");
const QString kUser = QStringLiteral("Kullanici");
const QString kSenderName = QStringLiteral("GonderenAdi");
const QString kSenderAddress = QStringLiteral("GonderenAdresi");
const QString kTimeout = QStringLiteral("ZamanAsimi");

// Every Security value, in the order securityNamed tries them.
constexpr std::array kSecurities{Security::None, Security::StartTls, Security::Ssl};
constexpr int kHighestPort = 65535;

int positiveNumber(const QString& text, int fallback, int highest = std::numeric_limits<int>::max())
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // Zero, negatives, text and numbers above `highest` give the fallback: "0" or "70000" for the
    // port give 25, while " 587 " gives 587.
    return ok && value > 0 && value <= highest ? value : fallback;
}

Security securityNamed(const QString& name)
{
    for (Security security : kSecurities)
        if (name.trimmed().compare(securityName(security), Qt::CaseInsensitive) == 0)
            return security;
    return Security::None;
}

} // namespace

QString securityName(Security security)
{
    switch (security) {
    case Security::None: return QStringLiteral("none");
    case Security::StartTls: return QStringLiteral("starttls");
    case Security::Ssl: return QStringLiteral("ssl");
    }
    // Reached only for a value outside the enumerators; the empty name it gives is read back as
    // None.
    return {};
}

QString mailSettingsPath(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("Ayarlar/Eposta.ini"));
}

MailSettings readMailSettings(const QString& programFolder)
{
    const core::IniFile file(mailSettingsPath(programFolder));
    const auto value = [&](const QString& key) { return file.value(kSection, key); };
    MailSettings settings;
    settings.server = value(kServer).trimmed();
    settings.port = positiveNumber(value(kPort), MailSettings::defaultPort, kHighestPort);
    settings.security = securityNamed(value(kSecurity));
    // User and sender name are kept exactly as stored, while server and sender address are
    // trimmed.
    settings.user = value(kUser);
    settings.senderName = value(kSenderName);
    settings.senderAddress = value(kSenderAddress).trimmed();
    // The timeout has no upper bound when read, unlike the dialog's spin box.
    settings.timeoutSeconds = positiveNumber(value(kTimeout), MailSettings::defaultTimeoutSeconds);
    return settings;
}

void writeMailSettings(const QString& programFolder, const MailSettings& settings)
{
    // The folder is created first so the file has a place to go; mkpath also succeeds when it
    // already exists.
    QDir().mkpath(QDir(programFolder).filePath(QStringLiteral("Ayarlar")));
    core::IniFile file(mailSettingsPath(programFolder));
    const std::pair<QString, QString> values[] = {
        {kServer, settings.server},
        {kPort, QString::number(settings.port)},
        {kSecurity, securityName(settings.security)},
        {kUser, settings.user},
        {kSenderName, settings.senderName},
        {kSenderAddress, settings.senderAddress},
        {kTimeout, QString::number(settings.timeoutSeconds)},
    };
    for (const auto& [key, text] : values)
        file.setValue(kSection, key, text);
}

} // namespace mail
