/*
 * Keeps one SMTP password in the platform credential store under a single key. The password is
 * prefixed by the server and user it belongs to, so it is only given back for settings with that
 * same server and user.
 */
#include "printing/mail/smtp_password.h"

#include "platform/credential_store.h"

namespace mail {

namespace {

const QString kKey = QStringLiteral("smtp");

QString owner(const MailSettings& settings)
{
    return settings.server + QLatin1Char('\n') + settings.user + QLatin1Char('\n');
}

} // namespace

QString storedSmtpPassword(const MailSettings& settings)
{
    const auto stored = platform::CredentialStore::system().read(kKey);
    if (!stored || !stored->startsWith(owner(settings)))
        return {};
    return stored->mid(owner(settings).size());
}

bool keepSmtpPassword(const MailSettings& settings, const QString& password)
{
    return platform::CredentialStore::system().write(kKey, owner(settings) + password);
}

} // namespace mail
