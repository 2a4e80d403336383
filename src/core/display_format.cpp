/*
 * Turns a Decimal, a date or a time into text by a display pattern. For numbers, magnitudeOf drops
 * the sign and keeps a digit string with its scale. formatted then picks the positive, negative or
 * zero section from numberFormatSections, parses it with NumberPattern::parse, rounds to that
 * section's maxDecimals and hands the result to written, which lays out whole digits, grouping and
 * fraction. Dates and times go through dateTimeText, one scan of the pattern that replaces runs of
 * letters. Its only carried state is whether the last letter run was an hour, which turns "m" into
 * minutes.
 */
#include "core/display_format.h"

#include "core/decimal_digits.h"
#include "core/number_pattern.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace core {

namespace {

// Also written for each "/" of a date pattern, so "dd/mm/yyyy" gives "30.12.1899".
constexpr QChar kThousandsSeparator = u'.';
constexpr QChar kDecimalSeparator = u',';

using Magnitude = DecimalDigits;

Magnitude magnitudeOf(const Decimal& number)
{
    const qint64 units = number.units;
    // Negating in unsigned arithmetic keeps the smallest qint64 from overflowing.
    const quint64 absolute = units < 0 ? quint64(0) - quint64(units) : quint64(units);
    return {QString::number(absolute), number.scale};
}

bool isZero(const Magnitude& m)
{
    return std::all_of(m.digits.cbegin(), m.digits.cend(), [](QChar c) { return c == u'0'; });
}

QString wholePart(const Magnitude& m)
{
    // Leading zeros go, so a value below one leaves this empty and only minWholeDigits brings back
    // a "0": 0.5 under "#.##" writes ",5".
    QString whole = m.digits.left(m.digits.size() - m.scale);
    while (whole.startsWith(u'0'))
        whole.remove(0, 1);
    return whole;
}

QString written(const Magnitude& roundedValue, const NumberPattern& section)
{
    QString whole = wholePart(roundedValue);
    if (whole.size() < section.minWholeDigits)
        whole.prepend(QString(section.minWholeDigits - whole.size(), u'0'));
    if (section.thousands)
        whole = groupedThousands(whole);
    QString fraction = roundedValue.digits.right(roundedValue.scale);
    // Trailing zeros are cut down to minDecimals: under "0.0#", 1.50 has fraction "50", which
    // becomes "5", giving "1,5".
    while (fraction.size() > section.minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    if (!fraction.isEmpty())
        whole += kDecimalSeparator + fraction;
    return section.prefix + whole + section.suffix;
}

QString generalForm(bool negative, const Magnitude& m)
{
    // Default pattern: at least one whole digit, every decimal the value has, no grouping and no
    // forced decimals, so -12.500 writes "-12,5".
    NumberPattern plain;
    plain.minWholeDigits = 1;
    plain.maxDecimals = m.scale;
    const QString text = written(rounded(m, m.scale), plain);
    // The all-zero check keeps a minus sign off a zero magnitude.
    return negative && !isZero(m) ? u'-' + text : text;
}

QString formatted(const QString& pattern, bool negative, const Magnitude& m)
{
    if (pattern.isEmpty())
        return generalForm(negative, m);
    // For ",0.00;(0.00);Sıfır", -0.004 rounds to zero in the negative section, falls through,
    // rounds to zero again and writes "Sıfır", the zero section's literal text.
    const QStringList sections = numberFormatSections(pattern);
    const NumberPattern positive = NumberPattern::parse(sections[0]);
    if (negative) {
        // An empty second section, as in "0.00;", counts as none, so the positive section is used
        // with a leading "-".
        const bool ownSection = sections.size() > 1 && !sections[1].isEmpty();
        const NumberPattern section = ownSection ? NumberPattern::parse(sections[1]) : positive;
        const Magnitude r = rounded(m, section.maxDecimals);
        if (!isZero(r))
            return ownSection ? written(r, section) : u'-' + written(r, section);
    }
    const Magnitude r = rounded(m, positive.maxDecimals);
    // Whether the zero section applies is judged after rounding to the positive section's
    // decimals, and only if that section has text.
    if (isZero(r) && sections.size() > 2 && !sections[2].isEmpty()) {
        const NumberPattern zero = NumberPattern::parse(sections[2]);
        return written(rounded(m, zero.maxDecimals), zero);
    }
    return written(r, positive);
}

QString padded(int value, qsizetype run)
{
    // A run of two or more pads to two digits ("hh" at 7 gives "07"); a single letter writes no
    // leading zero.
    return QString::number(value).rightJustified(run > 1 ? 2 : 1, u'0');
}

QString dayText(QDate date, qsizetype run)
{
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    if (run <= 2)
        return padded(date.day(), run);
    // Exactly three letters give the short name; four or more give the long name.
    return turkish.dayName(date.dayOfWeek(), run == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
}

QString monthText(QDate date, qsizetype run)
{
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    if (run <= 2)
        return padded(date.month(), run);
    return turkish.monthName(date.month(), run == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
}

QString dateTimeText(const QString& pattern, QDate date, QTime time)
{
    QString out;
    bool afterHour = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == u'\'' || c == u'"') {
            qsizetype end = pattern.indexOf(c, i + 1);
            if (end < 0)
                end = pattern.size();
            out += pattern.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        const QChar token = c.toLower();
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run].toLower() == token)
            ++run;
        const bool hourBefore = afterHour;
        // Non-letter runs such as ":" or a blank keep the flag, so "hh:mm" writes minutes while
        // "dd.mm" writes the month.
        afterHour = token.isLetter() ? token == u'h' : afterHour;
        switch (token.unicode()) {
        case u'd': out += dayText(date, run); break;
        case u'm': out += hourBefore ? padded(time.minute(), run) : monthText(date, run); break;
        // "y" and "yy" both write two digits (2005 gives "05"); three or more write the whole
        // year.
        case u'y': out += run <= 2 ? padded(date.year() % 100, 2) : QString::number(date.year()); break;
        case u'h': out += padded(time.hour(), run); break;
        case u'n': out += padded(time.minute(), run); break;
        case u's': out += padded(time.second(), run); break;
        // "zzz" pads milliseconds to three (7 gives "007"); shorter runs write them unpadded.
        case u'z': out += QString::number(time.msec()).rightJustified(run >= 3 ? 3 : 1, u'0'); break;
        case u'/': out += QString(run, kThousandsSeparator); break;
        // Any other run, unknown letters included, is copied as it stands.
        default: out += pattern.mid(i, run); break;
        }
        i += run;
    }
    return out;
}

// The day a time alone stands on, as in the toolkit the formats come from.
const QDate kZeroDate(1899, 12, 30);

} // namespace

DisplayFormat DisplayFormat::forScale(int scale)
{
    if (scale <= 0)
        return DisplayFormat();
    // Scale 2 gives ",0.00": grouped thousands with exactly two decimals.
    return DisplayFormat(QStringLiteral(",0.") + QString(scale, u'0'));
}

int DisplayFormat::decimals() const
{
    // Only the first section counts, even when the negative or zero section has other decimals.
    return isEmpty() ? -1 : NumberPattern::parse(numberFormatSections(m_pattern)[0]).maxDecimals;
}

QString DisplayFormat::formatNumber(const Decimal& number) const
{
    return formatted(m_pattern, number.isNegative(), magnitudeOf(number));
}

QString DisplayFormat::formatDate(QDate date) const
{
    if (!date.isValid())
        return QString();
    // A date pattern that names hours or minutes writes midnight.
    return dateTimeText(isEmpty() ? QStringLiteral("dd.mm.yyyy") : m_pattern, date, QTime(0, 0));
}

QString DisplayFormat::formatTime(QTime time) const
{
    if (!time.isValid())
        return QString();
    // A time pattern that names a day, month or year writes kZeroDate.
    return dateTimeText(isEmpty() ? QStringLiteral("hh:nn:ss") : m_pattern, kZeroDate, time);
}

QString DisplayFormat::formatDateTime(const QDateTime& dateTime) const
{
    if (!dateTime.isValid())
        return QString();
    return dateTimeText(isEmpty() ? QStringLiteral("dd.mm.yyyy hh:nn:ss") : m_pattern, dateTime.date(),
                        dateTime.time());
}

} // namespace core
