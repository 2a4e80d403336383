/*
 * Writes characters from the end of the caller's buffer backwards and returns a view of the filled
 * tail. The text is therefore valid only while the buffer lives and until it is reused.
 */
#include "ui/grouped_number.h"

namespace ui {

QStringView groupedNumber(qint64 units, int scale, NumberBuffer& buffer)
{
    qsizetype at = qsizetype(buffer.size());
    // Negating in unsigned arithmetic keeps the smallest qint64 in range, where -units would
    // overflow.
    quint64 magnitude = units < 0 ? quint64(0) - quint64(units) : quint64(units);
    for (int i = 0; i < scale; ++i) {
        buffer[size_t(--at)] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    }
    if (scale > 0)
        buffer[size_t(--at)] = u',';
    // Always writes at least one integer digit, so 5 units at scale 2 gives "0,05". A dot goes
    // before every third digit: 1234567 at scale 0 gives "1.234.567".
    for (int digits = 0; digits == 0 || magnitude > 0; ++digits) {
        if (digits > 0 && digits % 3 == 0)
            buffer[size_t(--at)] = u'.';
        buffer[size_t(--at)] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    }
    if (units < 0)
        buffer[size_t(--at)] = u'-';
    return QStringView(buffer.data() + at, qsizetype(buffer.size()) - at);
}

QStringView plainNumber(qint64 value, NumberBuffer& buffer)
{
    qsizetype at = qsizetype(buffer.size());
    quint64 magnitude = value < 0 ? quint64(0) - quint64(value) : quint64(value);
    do {
        buffer[size_t(--at)] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    if (value < 0)
        buffer[size_t(--at)] = u'-';
    return QStringView(buffer.data() + at, qsizetype(buffer.size()) - at);
}

} // namespace ui
