#pragma once

#include "printing/mail/mail_settings.h"

namespace mail {

// The SMTP password lives in the OS secret store, tied to the server and user it is for.
[[nodiscard]] QString storedSmtpPassword(const MailSettings& settings);
// False when there is no secret store to keep it in.
bool keepSmtpPassword(const MailSettings& settings, const QString& password);

} // namespace mail
