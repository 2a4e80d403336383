/*
 * Turns an engine status into an Error that carries the engine's formatted text, its first error
 * code and, for recognised failures, a Turkish explanation placed in front. hasCode walks the
 * status vector to recognise failures, and explanation tries them in a fixed order where the first
 * match wins. fromStatus is the single path that joins these pieces together.
 */
#include "data/fb/error.h"

#include "data/fb/api.h"

#include <array>

namespace fb {

namespace {

QString formatted(Firebird::IStatus* status)
{
    std::array<char, 4096> buffer{};
    // The engine writes its whole message into the fixed buffer; trimming drops surrounding line
    // breaks, so the text joins cleanly after the explanation.
    util()->formatStatus(buffer.data(), buffer.size(), status);
    return QString::fromUtf8(buffer.data()).trimmed();
}

long firstCode(Firebird::IStatus* status)
{
    const intptr_t* vector = status->getErrors();
    // A vector that begins with an engine error code reports that code; anything else, including a
    // null vector, reports 0.
    return vector && vector[0] == isc_arg_gds ? long(vector[1]) : 0;
}

bool hasCode(Firebird::IStatus* status, long wanted)
{
    // The vector holds tag and value pairs up to the end tag; each step skips two items.
    for (const intptr_t* v = status->getErrors(); v && *v != isc_arg_end; v += 2) {
        if (*v == isc_arg_gds && v[1] == wanted)
            return true;
        // A counted-string argument takes one more item than the others, so the walk skips it to
        // stay aligned on the tags.
        if (*v == isc_arg_cstring)
            ++v;
    }
    return false;
}

// Turkish words in front of the engine errors a user meets in daily work.
QString explanation(Firebird::IStatus* status, const QString& text)
{
    // This case is recognised by its text alone, so it is tested before any code.
    if (text.contains(QLatin1String("already opened with engine instance")))
        return QStringLiteral("Veri tabanı dosyası başka bir program tarafından açık tutuluyor "
                              "(programın başka bir kopyası çalışıyor olabilir).");
    // Lock, update and deadlock conflicts all mean another user holds the row, so they share one
    // message.
    if (hasCode(status, isc_lock_conflict) || hasCode(status, isc_update_conflict) || hasCode(status, isc_deadlock))
        return QStringLiteral("Kayıt şu anda başka bir kullanıcı tarafından değiştiriliyor; "
                              "değişiklik kaydedilemedi. Daha sonra yeniden deneyin.");
    if (hasCode(status, isc_string_truncation))
        return QStringLiteral("Yazılan metin, alanın alabileceğinden uzun; metni kısaltın.");
    if (hasCode(status, isc_date_range_exceeded))
        return QStringLiteral("Hesaplanan tarih geçerli tarih aralığının dışında kalıyor; "
                              "vade gün sayısını küçültün.");
    if (hasCode(status, isc_att_shutdown) || hasCode(status, isc_conn_lost))
        return QStringLiteral("Veri tabanı bağlantısı kesildi; son kayıttan sonraki değişiklikler "
                              "veri tabanına yazılamadı. Programı kapatıp yeniden açın.");
    if (hasCode(status, isc_login) || hasCode(status, isc_login_error))
        return QStringLiteral("Veri tabanı sunucusu kullanıcı adını ya da şifreyi kabul etmedi; "
                              "veri tabanı ayarlarındaki kullanıcı adını ve şifreyi denetleyin.");
    if (hasCode(status, isc_lock_dir_access))
        return QStringLiteral("Firebird kilit dosyaları klasörüne erişilemiyor; klasörün var olduğunu "
                              "ve bu kullanıcının oraya yazabildiğini denetleyin.");
    // Truncation and transliteration are tested before the arithmetic group below, because the
    // engine reports them under that group too and they would otherwise get the overflow message.
    if (hasCode(status, isc_transliteration_failed))
        return QStringLiteral("Metin, Türkçe kod sayfasında (1254) bulunmayan bir karakter içeriyor.");
    // The engine files truncation and transliteration under this heading too: what is
    // left under it is an overflow.
    if (hasCode(status, isc_numeric_out_of_range) || hasCode(status, isc_exception_integer_overflow)
        || hasCode(status, isc_exception_float_overflow) || hasCode(status, isc_arith_except))
        return QStringLiteral("Tutar hesaplanamayacak kadar büyük; miktarı ya da fiyatı küçültün.");
    if (hasCode(status, isc_bad_db_format))
        return QStringLiteral("Dosya bir Firebird veri tabanı değil.");
    // A file too short to hold a database header fails on reading, not on opening.
    if (hasCode(status, isc_io_error) && text.contains(QLatin1String("\"read\" operation")))
        return QStringLiteral("Dosya bir Firebird veri tabanı değil ya da bozuk.");
    if (hasCode(status, isc_io_error))
        return QStringLiteral("Veri tabanı dosyası açılamadı (dosya ya da klasör yok, "
                              "ya da erişim izni yok).");
    if (hasCode(status, isc_network_error))
        return QStringLiteral("Veri tabanı sunucusuna bağlanılamadı.");
    // An empty result makes fromStatus show the engine text alone.
    return {};
}

} // namespace

Error::Error(const QString& message, long code, QString engineText)
    : std::runtime_error(message.toStdString())
    , m_message(message)
    , m_engineText(std::move(engineText))
    , m_code(code)
{
}

Error Error::fromStatus(Firebird::IStatus* status)
{
    const QString text = formatted(status);
    const QString turkish = explanation(status, text);
    // The user sees the explanation and the engine text on separate lines, while engineText keeps
    // the engine's words alone for callers that compare or log them.
    const QString message = turkish.isEmpty() ? text : turkish + QLatin1Char('\n') + text;
    // The code is the first engine error code in the vector, even when a later code chose the
    // explanation.
    return Error(message, firstCode(status), text);
}

} // namespace fb
