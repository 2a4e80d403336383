/*
 * Sends a composed message through libcurl's SMTP support in one blocking transfer. sendMessage
 * builds the server URL, the envelope sender and the recipient list, then points both curl's read
 * callback and its progress callback at a single Upload cursor over the message bytes. Cancelling
 * works through the progress callback: when the caller's function returns false, curl stops with
 * CURLE_ABORTED_BY_CALLBACK. Any other failure is turned into a SendResult by failureText and
 * refusal, which read the curl code and the SMTP reply code found in curl's error text.
 */
#include "printing/mail/smtp_client.h"

#include <QRegularExpression>

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace mail {

namespace {

// The cursor shared by both callbacks: `at` counts the bytes already handed to curl. Both
// references point at sendMessage's arguments, so they stay valid for the whole transfer.
struct Upload {
    const QByteArray& bytes;
    qsizetype at = 0;
    const SendProgress& progress;
};

size_t readMessage(char* buffer, size_t size, size_t count, void* user)
{
    auto* upload = static_cast<Upload*>(user);
    // Copies no more than curl's buffer holds (size * count) and never past the end; a return of
    // 0, once `at` reaches the size, tells curl the upload is done.
    const qsizetype length = std::min<qsizetype>(qsizetype(size * count), upload->bytes.size() - upload->at);
    std::memcpy(buffer, upload->bytes.constData() + upload->at, size_t(length));
    upload->at += length;
    return size_t(length);
}

int reportProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* upload = static_cast<Upload*>(user);
    if (!upload->progress)
        return 0;
    // Reports the bytes handed to curl, not those the server has confirmed; curl's own four
    // counters are ignored. Any nonzero return makes curl abort.
    return upload->progress(upload->at, upload->bytes.size()) ? 0 : 1;
}

void initialiseCurlOnce()
{
    static std::once_flag once;
    // curl_global_init is not thread-safe, so call_once runs it a single time for the whole
    // process, before the first easy handle is made.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

QByteArray serverUrl(const MailSettings& settings)
{
    // "smtps" speaks TLS from the first byte. StartTls uses plain "smtp" and is upgraded later
    // through CURLOPT_USE_SSL.
    const QString scheme = settings.security == Security::Ssl ? QStringLiteral("smtps") : QStringLiteral("smtp");
    QString host = settings.server;
    if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('[')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    return QStringLiteral("%1://%2:%3").arg(scheme, host).arg(settings.port).toUtf8();
}

// The three-digit reply in curl's "RCPT failed: 550".
QString replyCode(const QString& detail)
{
    static const QRegularExpression code(QStringLiteral("failed: (\\d{3})"));
    // Yields an empty string when the text has no code, which failureText uses to tell a server
    // refusal from other send errors.
    return code.match(detail).captured(1);
}

QString refusal(const QString& detail)
{
    const QString code = replyCode(detail);
    // curl's text names the SMTP command that failed: "RCPT failed: 550" gives the recipient
    // message with 550 in it.
    if (detail.startsWith(QLatin1String("RCPT")))
        return QStringLiteral("Sunucu alıcı adresini kabul etmedi (yanıt %1). Alıcı adreslerini denetleyin.").arg(code);
    // A 530 reply to MAIL means the server wants a login first.
    if (detail.startsWith(QLatin1String("MAIL")) && code == QLatin1String("530"))
        return QStringLiteral("Sunucu göndermek için kullanıcı girişi istiyor. Kullanıcı adını ve şifreyi girin.");
    if (detail.startsWith(QLatin1String("MAIL")))
        return QStringLiteral("Sunucu gönderen adresini kabul etmedi (yanıt %1).").arg(code);
    return QStringLiteral("Sunucu iletiyi kabul etmedi: %1").arg(detail);
}

QString failureText(CURLcode code, const QString& detail, const MailSettings& settings)
{
    switch (code) {
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("Sunucu kullanıcı adını veya şifreyi kabul etmedi. Giriş bilgilerini denetleyin.");
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("E-posta sunucusu bulunamadı: %1. Sunucu adını denetleyin.").arg(settings.server);
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("E-posta sunucusuna bağlanılamadı: %1, port %2.").arg(settings.server).arg(settings.port);
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("E-posta sunucusu %1 saniye içinde yanıt vermedi (zaman aşımı).")
            .arg(settings.timeoutSeconds);
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("Sunucu şifreli bağlantıyı (STARTTLS) desteklemiyor. Güvenlik ayarını denetleyin.");
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE: return QStringLiteral("Sunucuyla güvenli bağlantı kurulamadı: %1").arg(detail);
    case CURLE_SEND_ERROR:
        // A send error carrying a reply code is a server refusal; without one, it falls through to
        // the general message.
        if (!replyCode(detail).isEmpty())
            return refusal(detail);
        [[fallthrough]];
    default: return QStringLiteral("E-posta gönderilemedi: %1").arg(detail);
    }
}

// These deleters free the handle and the list on every return path.
struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

} // namespace

SendResult sendMessage(const MailSettings& settings, const QString& password, const QStringList& recipients,
                       const QByteArray& message, const SendProgress& progress)
{
    initialiseCurlOnce();
    const std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        return {SendOutcome::Failed, QStringLiteral("E-posta gönderimi başlatılamadı.")};
    CURL* c = curl.get();
    std::unique_ptr<curl_slist, ListDeleter> to;
    for (const QString& recipient : recipients)
        to.reset(curl_slist_append(to.release(), ('<' + recipient + '>').toUtf8().constData()));
    Upload upload{message, 0, progress};
    // Zeroed, so that an empty buffer after a failure can be detected below.
    char detail[CURL_ERROR_SIZE] = {};
    const QByteArray url = serverUrl(settings);
    const QByteArray from = ('<' + settings.senderAddress + '>').toUtf8();
    const QByteArray user = settings.user.toUtf8();
    const QByteArray secret = password.toUtf8();
    const long timeout = settings.timeoutSeconds;
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, to.get());
    // Credentials are set only when a user name is given; with none, no login is attempted.
    if (!settings.user.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, secret.constData());
    }
    if (settings.security == Security::StartTls)
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(message.size()));
    curl_easy_setopt(c, CURLOPT_READFUNCTION, readMessage);
    curl_easy_setopt(c, CURLOPT_READDATA, &upload);
    // The transfer-info callback is only ever called when NOPROGRESS is 0.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, reportProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &upload);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, detail);
    // Keeps curl from using signals for its time-outs, which matters when it runs off the main
    // thread.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // The time-out is how long the server may keep silent, not how long a big attachment may take.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, timeout);
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeout);
    // Together with LOW_SPEED_TIME, this ends the transfer only when less than 1 byte per second
    // has moved for `timeout` seconds.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, timeout);
    const CURLcode code = curl_easy_perform(c);
    // An empty result means Sent, with no error text.
    if (code == CURLE_OK)
        return {};
    // Only reportProgress can cause this code, so it means the caller cancelled.
    if (code == CURLE_ABORTED_BY_CALLBACK)
        return {SendOutcome::Cancelled, {}};
    // curl's specific error text is preferred; when the buffer stayed empty, the generic text for
    // the code is used instead.
    const QString why = detail[0] ? QString::fromUtf8(detail).trimmed() : QString::fromUtf8(curl_easy_strerror(code));
    return {SendOutcome::Failed, failureText(code, why, settings)};
}

} // namespace mail
