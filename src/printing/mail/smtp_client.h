#pragma once

#include "printing/mail/mail_settings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace mail {

enum class SendOutcome { Sent, Cancelled, Failed };

struct SendResult {
    SendOutcome outcome = SendOutcome::Sent;
    QString error; // Turkish, for the user, when it failed
};

// Called now and then with the bytes sent so far; returning false cancels the sending.
using SendProgress = std::function<bool(qint64 sent, qint64 total)>;

// Hands a composed message to the SMTP server of `settings`, blocking until the server
// took it, refused it or the time-out ran out. Safe to call from any thread.
[[nodiscard]] SendResult sendMessage(const MailSettings& settings, const QString& password,
                                     const QStringList& recipients, const QByteArray& message,
                                     const SendProgress& progress = {});

} // namespace mail
