#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace mail {

struct Attachment {
    QString fileName;
    QByteArray bytes;
};

struct MailMessage {
    QString senderName;
    QString senderAddress;
    QStringList recipients;
    QString subject;
    QString text;
    std::vector<Attachment> attachments;
};

// Addresses typed into one field, separated by commas or semicolons.
[[nodiscard]] QStringList splitAddresses(const QString& typed);
// A bare address "name@host", as the SMTP envelope takes it.
[[nodiscard]] bool isMailAddress(const QString& address);

// An RFC 2047 header value: as it is when plain ASCII, otherwise UTF-8 encoded words
// folded onto continuation lines.
[[nodiscard]] QByteArray encodedHeaderText(const QString& text);

// The whole message as it goes over SMTP: UTF-8 headers, the text and every attachment
// in base64, lines ending in CRLF.
[[nodiscard]] QByteArray composeMessage(const MailMessage& message, const QDateTime& date);

} // namespace mail
