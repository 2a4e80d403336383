/*
 * Moves text to and from engine blobs as UTF-8. createTextBlob writes a new blob in segments of at
 * most 32768 bytes and returns its id; readTextBlob reads one back by id in 16384-byte chunks.
 * Both close the blob explicitly and then let go of it, so Owned releases it only if a call
 * throws.
 */
#include "data/fb/text_blob.h"

#include "data/fb/api.h"
#include "data/fb/owned.h"

#include <QByteArray>

namespace fb {

ISC_QUAD createTextBlob(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction, const QString& text)
{
    constexpr qsizetype kSegment = 32768;
    const QByteArray bytes = text.toUtf8();
    ISC_QUAD id{};
    invoke([&](auto* status) {
        Owned blob(attachment->createBlob(status, transaction, &id, 0, nullptr));
        // Example: 70000 bytes go as segments of 32768, 32768 and 4464; empty text writes no
        // segment at all.
        for (qsizetype at = 0; at < bytes.size(); at += kSegment)
            blob->putSegment(status, unsigned(qMin(kSegment, bytes.size() - at)), bytes.constData() + at);
        blob->close(status);
        blob.letGo();
    });
    return id;
}

QString readTextBlob(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction, ISC_QUAD id)
{
    QByteArray bytes;
    invoke([&](auto* status) {
        Owned blob(attachment->openBlob(status, transaction, &id, 0, nullptr));
        char chunk[16384];
        for (;;) {
            unsigned length = 0;
            const int result = blob->getSegment(status, sizeof chunk, chunk, &length);
            // RESULT_SEGMENT means the chunk held only part of a segment and reading goes on; any
            // other result ends the loop.
            if (result != Firebird::IStatus::RESULT_OK && result != Firebird::IStatus::RESULT_SEGMENT)
                break;
            bytes.append(chunk, int(length));
        }
        blob->close(status);
        blob.letGo();
    });
    // Decoding only after all chunks are joined keeps a multi-byte character that is split across
    // two chunks intact.
    return QString::fromUtf8(bytes);
}

} // namespace fb
