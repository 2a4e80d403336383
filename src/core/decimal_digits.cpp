/*
 * Rounds, pads and groups magnitudes kept as digit text. Rounding truncates to the kept digits and
 * carries a one through them. Grouping inserts separators from the right.
 */
#include "core/decimal_digits.h"

namespace core {

namespace {

QString incremented(QString digits)
{
    // The carry starts at the last digit; when every digit is a nine they all roll over and a
    // leading one is added, so "999" becomes "1000".
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    return u'1' + digits;
}

} // namespace

DecimalDigits rounded(DecimalDigits m, int decimals)
{
    // A whole digit is ensured before rounding: "5" at scale 2 becomes "005", that is 0.05.
    if (m.digits.size() <= m.scale)
        m.digits.prepend(QString(m.scale + 1 - m.digits.size(), u'0'));
    if (decimals >= m.scale) {
        m.digits += QString(decimals - m.scale, u'0');
    } else {
        const qsizetype keep = m.digits.size() - (m.scale - decimals);
        // Only the first dropped digit decides: "1249" at scale 3, rounded to one decimal, keeps
        // "12", sees 4 and gives 1.2.
        const bool roundUp = m.digits[keep] >= u'5';
        m.digits.truncate(keep);
        if (roundUp)
            m.digits = incremented(m.digits);
    }
    m.scale = decimals;
    return m;
}

QString groupedThousands(const QString& whole)
{
    QString result = whole;
    // A separator goes in every three digits from the right, and at > 0 keeps one off the front:
    // "123456" gives "123.456".
    for (qsizetype at = result.size() - 3; at > 0; at -= 3)
        result.insert(at, u'.');
    return result;
}

} // namespace core
