#pragma once

#include <QString>

namespace mail {

enum class Security { None, StartTls, Ssl };

// The SMTP account, kept in Ayarlar/Eposta.ini under the program folder, section [SMTP].
// The password is never kept there: the program holds it in the OS secret store.
struct MailSettings {
    static constexpr int defaultPort = 25;
    static constexpr int defaultTimeoutSeconds = 60;

    QString server;
    int port = defaultPort;
    Security security = Security::None;
    QString user; // empty: no login
    QString senderName;
    QString senderAddress;
    int timeoutSeconds = defaultTimeoutSeconds;

    friend bool operator==(const MailSettings&, const MailSettings&) = default;
};

[[nodiscard]] QString mailSettingsPath(const QString& programFolder);
// Missing or unreadable keys take their defaults.
[[nodiscard]] MailSettings readMailSettings(const QString& programFolder);
// Throws core::FileWriteError when the file cannot be written.
void writeMailSettings(const QString& programFolder, const MailSettings& settings);

[[nodiscard]] QString securityName(Security security);

} // namespace mail
