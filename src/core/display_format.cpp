#include "core/display_format.h"

#include "core/decimal_digits.h"
#include "core/number_pattern.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace core {

namespace {

constexpr QChar kThousandsSeparator = u'.';
constexpr QChar kDecimalSeparator = u',';

using Magnitude = DecimalDigits;

Magnitude magnitudeOf(qint64 units, int scale)
{
    const quint64 absolute = units < 0 ? quint64(0) - quint64(units) : quint64(units);
    return {QString::number(absolute), scale};
}

// A double is read as its 15 significant digits, as the user would write it.
Magnitude magnitudeOf(double value)
{
    const QString scientific = QString::number(std::fabs(value), 'e', 14);
    const qsizetype exponentAt = scientific.indexOf(u'e');
    QString digits = scientific.left(exponentAt).remove(u'.');
    int scale = 14 - scientific.mid(exponentAt + 1).toInt();
    if (scale < 0) {
        digits += QString(-scale, u'0');
        scale = 0;
    }
    return {digits, scale};
}

bool isZero(const Magnitude& m)
{
    return std::all_of(m.digits.cbegin(), m.digits.cend(), [](QChar c) { return c == u'0'; });
}

QString wholePart(const Magnitude& m)
{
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
    while (fraction.size() > section.minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    if (!fraction.isEmpty())
        whole += kDecimalSeparator + fraction;
    return section.prefix + whole + section.suffix;
}

QString generalForm(bool negative, const Magnitude& m)
{
    NumberPattern plain;
    plain.minWholeDigits = 1;
    plain.maxDecimals = m.scale;
    const QString text = written(rounded(m, m.scale), plain);
    return negative && !isZero(m) ? u'-' + text : text;
}

QString formatted(const QString& pattern, bool negative, const Magnitude& m)
{
    if (pattern.isEmpty())
        return generalForm(negative, m);
    const QStringList sections = numberFormatSections(pattern);
    const NumberPattern positive = NumberPattern::parse(sections[0]);
    if (negative) {
        const bool ownSection = sections.size() > 1 && !sections[1].isEmpty();
        const NumberPattern section = ownSection ? NumberPattern::parse(sections[1]) : positive;
        const Magnitude r = rounded(m, section.maxDecimals);
        if (!isZero(r))
            return ownSection ? written(r, section) : u'-' + written(r, section);
    }
    const Magnitude r = rounded(m, positive.maxDecimals);
    if (isZero(r) && sections.size() > 2 && !sections[2].isEmpty()) {
        const NumberPattern zero = NumberPattern::parse(sections[2]);
        return written(rounded(m, zero.maxDecimals), zero);
    }
    return written(r, positive);
}

QString padded(int value, qsizetype run)
{
    return QString::number(value).rightJustified(run > 1 ? 2 : 1, u'0');
}

QString dayText(QDate date, qsizetype run)
{
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    if (run <= 2)
        return padded(date.day(), run);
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
        afterHour = token.isLetter() ? token == u'h' : afterHour;
        switch (token.unicode()) {
        case u'd': out += dayText(date, run); break;
        case u'm': out += hourBefore ? padded(time.minute(), run) : monthText(date, run); break;
        case u'y': out += run <= 2 ? padded(date.year() % 100, 2) : QString::number(date.year()); break;
        case u'h': out += padded(time.hour(), run); break;
        case u'n': out += padded(time.minute(), run); break;
        case u's': out += padded(time.second(), run); break;
        case u'z': out += QString::number(time.msec()).rightJustified(run >= 3 ? 3 : 1, u'0'); break;
        case u'/': out += QString(run, kThousandsSeparator); break;
        default: out += pattern.mid(i, run); break;
        }
        i += run;
    }
    return out;
}

// The day a time alone stands on, as in the toolkit the formats come from.
const QDate kZeroDate(1899, 12, 30);

struct SplitNumber {
    QString whole;
    QString fraction;
};

// "1.234" with whole groups of three and no leading zero.
bool isGrouped(QStringView text)
{
    const auto groups = text.split(kThousandsSeparator);
    if (groups.size() < 2 || groups[0].isEmpty() || groups[0].size() > 3 || groups[0].startsWith(u'0'))
        return false;
    return std::all_of(groups.cbegin() + 1, groups.cend(), [](QStringView g) { return g.size() == 3; });
}

std::optional<SplitNumber> split(QStringView body)
{
    const qsizetype comma = body.indexOf(kDecimalSeparator);
    if (comma >= 0) {
        const QStringView whole = body.left(comma);
        if (body.indexOf(kDecimalSeparator, comma + 1) >= 0)
            return std::nullopt;
        if (whole.contains(kThousandsSeparator) && !isGrouped(whole))
            return std::nullopt;
        return SplitNumber{whole.toString().remove(kThousandsSeparator), body.mid(comma + 1).toString()};
    }
    if (!body.contains(kThousandsSeparator) || isGrouped(body))
        return SplitNumber{body.toString().remove(kThousandsSeparator), QString()};
    if (body.count(kThousandsSeparator) > 1)
        return std::nullopt;
    const qsizetype point = body.indexOf(kThousandsSeparator);
    return SplitNumber{body.left(point).toString(), body.mid(point + 1).toString()};
}

bool isAsciiDigits(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

NumberFormatError::NumberFormatError(const QString& message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{
}

DisplayFormat DisplayFormat::forScale(int scale)
{
    if (scale <= 0)
        return DisplayFormat();
    return DisplayFormat(QStringLiteral(",0.") + QString(scale, u'0'));
}

int DisplayFormat::decimals() const
{
    return isEmpty() ? -1 : NumberPattern::parse(numberFormatSections(m_pattern)[0]).maxDecimals;
}

QString DisplayFormat::formatNumber(qint64 units, int scale) const
{
    return formatted(m_pattern, units < 0, magnitudeOf(units, scale));
}

QString DisplayFormat::formatNumber(double value) const
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    return formatted(m_pattern, value < 0, magnitudeOf(value));
}

QString DisplayFormat::formatDate(QDate date) const
{
    if (!date.isValid())
        return QString();
    return dateTimeText(isEmpty() ? QStringLiteral("dd.mm.yyyy") : m_pattern, date, QTime(0, 0));
}

QString DisplayFormat::formatTime(QTime time) const
{
    if (!time.isValid())
        return QString();
    return dateTimeText(isEmpty() ? QStringLiteral("hh:nn:ss") : m_pattern, kZeroDate, time);
}

QString DisplayFormat::formatDateTime(const QDateTime& dateTime) const
{
    if (!dateTime.isValid())
        return QString();
    return dateTimeText(isEmpty() ? QStringLiteral("dd.mm.yyyy hh:nn:ss") : m_pattern, dateTime.date(),
                        dateTime.time());
}

std::optional<ScaledNumber> DisplayFormat::parseNumber(const QString& text, int maxDecimals)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    QStringView body = trimmed;
    const bool negative = body.startsWith(u'-');
    if (negative || body.startsWith(u'+'))
        body = body.mid(1);
    auto parts = split(body);
    if (!parts || (parts->whole.isEmpty() && parts->fraction.isEmpty()) || !isAsciiDigits(parts->whole)
        || !isAsciiDigits(parts->fraction))
        throw NumberFormatError(QStringLiteral("'%1' geçerli bir sayı değil.").arg(trimmed));
    const int most = maxDecimals < 0 ? kMostDecimals : qMin(maxDecimals, kMostDecimals);
    QString& fraction = parts->fraction;
    while (fraction.size() > most && fraction.endsWith(u'0'))
        fraction.chop(1);
    if (fraction.size() > most)
        throw NumberFormatError(most == 0
                                    ? QStringLiteral("'%1' kabul edilmedi: bu alana yalnızca tam sayı girilebilir.")
                                          .arg(trimmed)
                                    : QStringLiteral("'%1' kabul edilmedi: bu alana virgülden sonra en çok %2 "
                                                     "basamak girilebilir.")
                                          .arg(trimmed)
                                          .arg(most));
    qint64 units = 0;
    for (const QChar digit : parts->whole + fraction) {
        if (__builtin_mul_overflow(units, qint64(10), &units)
            || __builtin_add_overflow(units, qint64(digit.unicode() - u'0'), &units))
            throw NumberFormatError(QStringLiteral("'%1' sayısı çok büyük.").arg(trimmed));
    }
    return ScaledNumber{negative ? -units : units, int(fraction.size())};
}

} // namespace core
