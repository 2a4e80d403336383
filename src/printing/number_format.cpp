/*
 * Formats core::Decimal values for reports by a pattern that core::NumberPattern parses once, and
 * gives the same pattern as a spreadsheet code. format works on the decimal's text: it rescales to
 * the allowed number of decimals at most, splits off the sign, whole part and fraction, and trims
 * trailing zeros down to the minimum. It then groups the thousands and joins the parts with a
 * Turkish comma.
 */
#include "printing/number_format.h"

#include "core/decimal_digits.h"
#include "core/number_pattern.h"

#include <algorithm>

namespace report {

namespace {

constexpr QChar turkishDecimal = u',';

struct NumberText {
    bool negative = false;
    QString whole;
    QString fraction;
};

NumberText split(const QString& decimalText)
{
    NumberText d;
    QString text = decimalText.trimmed();
    if (text.startsWith(u'-')) {
        d.negative = true;
        text.remove(0, 1);
    }
    // The decimal's text uses '.' as its point, whatever the locale.
    const qsizetype point = text.indexOf(u'.');
    d.whole = point < 0 ? text : text.left(point);
    d.fraction = point < 0 ? QString() : text.mid(point + 1);
    // Text such as "-.5" gets "0" as its whole part.
    if (d.whole.isEmpty())
        d.whole = QStringLiteral("0");
    return d;
}

QString withoutLeadingZeros(QString whole)
{
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    return whole;
}

bool allZero(const QString& digits)
{
    return std::all_of(digits.begin(), digits.end(), [](QChar c) { return c == u'0'; });
}

QString quotedForSpreadsheet(const QString& text)
{
    return text.isEmpty() ? QString() : QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

NumberFormat NumberFormat::parse(const QString& pattern)
{
    const core::NumberPattern parsed = core::NumberPattern::parse(pattern);
    NumberFormat f;
    f.m_prefix = parsed.prefix;
    f.m_suffix = parsed.suffix;
    f.m_general = !parsed.hasDigits;
    f.m_grouping = parsed.thousands;
    f.m_minDecimals = parsed.minDecimals;
    f.m_maxDecimals = parsed.maxDecimals;
    return f;
}

QString NumberFormat::format(const core::Decimal& number) const
{
    // Rounding to fewer decimals is the decimal's own, half away from zero.
    const int maxDecimals = m_general ? number.scale : m_maxDecimals;
    NumberText d = split((number.scale > maxDecimals ? number.rescaled(maxDecimals) : number).toString());
    const int minDecimals = m_general ? 0 : m_minDecimals;
    // With ",0.0#" (1 to 2 decimals), 1234.500 is rescaled to "1234.50", trimmed to "1234.5" and
    // printed as "1.234,5".
    while (d.fraction.size() > minDecimals && d.fraction.endsWith(u'0'))
        d.fraction.chop(1);
    d.fraction = d.fraction.leftJustified(minDecimals, u'0');
    d.whole = withoutLeadingZeros(d.whole);
    // A negative value that rounds to zero shows no minus: -0.004 with two decimals prints "0,00".
    const bool zero = allZero(d.whole) && allZero(d.fraction);
    QString text = m_grouping ? core::groupedThousands(d.whole) : d.whole;
    if (!d.fraction.isEmpty())
        text += turkishDecimal + d.fraction;
    if (d.negative && !zero)
        text.prepend(u'-');
    return m_prefix + text + m_suffix;
}

QString NumberFormat::spreadsheetCode() const
{
    if (m_general)
        return quotedForSpreadsheet(m_prefix) + QStringLiteral("General");
    QString code = m_grouping ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (m_maxDecimals > 0) {
        // For example, 1 to 3 decimals give "0.0##", and 2 to 2 give "0.00".
        code += QLatin1Char('.') + QString(m_minDecimals, u'0') + QString(m_maxDecimals - m_minDecimals, u'#');
    }
    return quotedForSpreadsheet(m_prefix) + code + quotedForSpreadsheet(m_suffix);
}

} // namespace report
