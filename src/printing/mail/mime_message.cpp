/*
 * Builds a complete SMTP-ready multipart/mixed message from a MailMessage. Header text that is not
 * plain ASCII goes as RFC 2047 encoded words, and every body is base64 in CRLF lines.
 * composeMessage drives the work: it makes one UUID for both the boundary and the Message-ID,
 * writes the headers through rfc2822Date, mailbox and encodedHeaderText, then adds the UTF-8 text
 * part and one part per attachment. Each part opens with the boundary line and a header from
 * partHeader. splitAddresses and isMailAddress stand apart, for checking what the user typed
 * before a message is composed.
 */
#include "printing/mail/mime_message.h"

#include <QLocale>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>

namespace mail {

namespace {

// Every header and body line ends in CRLF, as SMTP messages require.
const QByteArray kCrlf = QByteArrayLiteral("\r\n");
// Encoded words stay within the 75 characters RFC 2047 allows, and a "Subject: " line
// within 78: "=?UTF-8?B?" + 56 + "?=".
constexpr int kWordBytes = 42;
// Base64 body lines of 76 characters: 100 input bytes encode to 136 characters, written as lines
// of 76 and 60, each ending in CRLF.
constexpr int kBase64LineLength = 76;

bool isPlainAscii(const QString& text)
{
    // Only printable ASCII 0x20 to 0x7e counts, so tabs, line breaks and any non-ASCII character
    // all send the text down the encoded path.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7f; });
}

QByteArray base64Lines(const QByteArray& bytes)
{
    const QByteArray encoded = bytes.toBase64();
    QByteArray lines;
    for (qsizetype at = 0; at < encoded.size(); at += kBase64LineLength)
        lines += encoded.mid(at, kBase64LineLength) + kCrlf;
    return lines;
}

// "Ayşe Çağlar" <a@b>: a display name as a quoted string, or as encoded words.
QByteArray mailbox(const QString& name, const QString& address)
{
    // A blank or whitespace-only name yields the bare address, with no angle brackets.
    if (name.trimmed().isEmpty())
        return address.toLatin1();
    QByteArray shown;
    if (isPlainAscii(name)) {
        QString quoted = name;
        quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
        shown = '"' + quoted.toLatin1() + '"';
    } else {
        // Encoded words cannot sit inside a quoted string, so a non-ASCII name goes bare as
        // encoded words.
        shown = encodedHeaderText(name);
    }
    return shown + " <" + address.toLatin1() + '>';
}

// RFC 2231: filename*=UTF-8''%C5%9F... where the name is not plain ASCII.
QByteArray fileNameParameter(const QString& parameter, const QString& fileName)
{
    // A name holding a quote or backslash also takes the starred form: a"b.txt becomes
    // filename*=UTF-8''a%22b.txt.
    if (isPlainAscii(fileName) && !fileName.contains(QLatin1Char('"')) && !fileName.contains(QLatin1Char('\\')))
        return parameter.toLatin1() + "=\"" + fileName.toLatin1() + '"';
    return parameter.toLatin1() + "*=UTF-8''" + QUrl::toPercentEncoding(fileName);
}

QByteArray rfc2822Date(const QDateTime& date)
{
    // The offset is in whole minutes; the sign comes from the total and the digits from its
    // absolute value, so +180 gives "+0300" and -90 gives "-0130". The C locale keeps day and
    // month names in English.
    const int minutes = date.offsetFromUtc() / 60;
    return QLocale::c().toString(date, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")).toLatin1()
        + QByteArray(minutes < 0 ? "-" : "+")
        + QString::asprintf("%02d%02d", std::abs(minutes) / 60, std::abs(minutes) % 60).toLatin1();
}

// Text travels with CRLF line ends, whatever the editor gave.
QString canonicalLines(QString text)
{
    // Collapsing CRLF to LF first keeps existing CRLF pairs from becoming CR CR LF; a lone CR is
    // left as it is.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QByteArray partHeader(const QByteArray& contentType, const QByteArray& disposition = {})
{
    // Every part says base64, because every body is passed through base64Lines.
    QByteArray header = "Content-Type: " + contentType + kCrlf + "Content-Transfer-Encoding: base64" + kCrlf;
    if (!disposition.isEmpty())
        header += "Content-Disposition: " + disposition + kCrlf;
    // The empty line ends the part's headers; the body follows directly.
    return header + kCrlf;
}

QByteArray attachmentPart(const Attachment& attachment)
{
    // The type comes from the file name's extension alone; the bytes are not inspected.
    const QString type = QMimeDatabase().mimeTypeForFile(attachment.fileName, QMimeDatabase::MatchExtension).name();
    return partHeader(type.toLatin1() + "; " + fileNameParameter(QStringLiteral("name"), attachment.fileName),
                      "attachment; " + fileNameParameter(QStringLiteral("filename"), attachment.fileName))
        + base64Lines(attachment.bytes);
}

} // namespace

QStringList splitAddresses(const QString& typed)
{
    // "a,,b" loses its empty piece through SkipEmptyParts, and "a, ,b" loses its blank one through
    // the trimmed check.
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    QStringList addresses;
    for (const QString& part : typed.split(separators, Qt::SkipEmptyParts))
        if (!part.trimmed().isEmpty())
            addresses << part.trimmed();
    return addresses;
}

bool isMailAddress(const QString& address)
{
    // One '@', a local part of letters, digits, dots and the listed symbols, and a domain of
    // letters, digits, dots and hyphens; spaces, quotes and brackets fail. A trailing dot is
    // refused separately.
    static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9.-]+$"));
    return form.match(address).hasMatch() && !address.endsWith(QLatin1Char('.'));
}

QByteArray encodedHeaderText(const QString& text)
{
    if (isPlainAscii(text))
        return text.toLatin1();
    QList<QByteArray> words;
    QByteArray chunk;
    // Characters are never split across words, as RFC 2047 requires.
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is taken as one character, so its four UTF-8 bytes are never split
        // between two words.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray character = text.mid(i, length).toUtf8();
        i += length - 1;
        // A new word starts when the next character would pass 42 bytes: text of two-byte letters
        // only gives 21 letters per word.
        if (chunk.size() + character.size() > kWordBytes) {
            words << chunk;
            chunk.clear();
        }
        chunk += character;
    }
    // The last chunk is never empty here, because empty text is plain ASCII and returned earlier.
    words << chunk;
    QByteArray encoded;
    for (const QByteArray& word : words)
        encoded += (encoded.isEmpty() ? "" : kCrlf + ' ') + "=?UTF-8?B?" + word.toBase64() + "?=";
    return encoded;
}

QByteArray composeMessage(const MailMessage& message, const QDateTime& date)
{
    // The boundary holds '_', which base64 never produces, so no body line can match it.
    const QByteArray id = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    const QByteArray boundary = "=_orvek_" + id;
    // The Message-ID host comes from the sender's domain, or from a fixed name when the address
    // has no '@'.
    const QByteArray domain = message.senderAddress.section(QLatin1Char('@'), 1).toLatin1();
    QByteArrayList recipients;
    for (const QString& recipient : message.recipients)
        recipients << recipient.toLatin1();
    QByteArray mime = "Date: " + rfc2822Date(date) + kCrlf
        + "From: " + mailbox(message.senderName, message.senderAddress) + kCrlf + "To: " + recipients.join(", ") + kCrlf
        + "Subject: " + encodedHeaderText(message.subject) + kCrlf + "Message-ID: <" + id + '@'
        + (domain.isEmpty() ? "orvek" : domain) + '>' + kCrlf + "MIME-Version: 1.0" + kCrlf
        + "Content-Type: multipart/mixed; boundary=\"" + boundary + '"' + kCrlf + kCrlf;
    // The text part always comes first, whether the text is empty or not.
    mime += "--" + boundary + kCrlf + partHeader("text/plain; charset=UTF-8")
        + base64Lines(canonicalLines(message.text).toUtf8());
    for (const Attachment& attachment : message.attachments)
        mime += "--" + boundary + kCrlf + attachmentPart(attachment);
    // The boundary followed by "--" closes the multipart body.
    return mime + "--" + boundary + "--" + kCrlf;
}

} // namespace mail
