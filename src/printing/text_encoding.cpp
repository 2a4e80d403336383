/*
 * Converts a string to bytes in the encoding chosen for an export.
 */
#include "printing/text_encoding.h"

#include "core/cp1254.h"

namespace report {

QByteArray encodeText(const QString& text, TextEncoding encoding)
{
    return encoding == TextEncoding::Windows1254 ? core::toCp1254(text) : text.toUtf8();
}

} // namespace report
