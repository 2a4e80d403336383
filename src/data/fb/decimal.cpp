#include "data/fb/decimal.h"

#include "data/fb/error.h"

#include <cmath>
#include <limits>

namespace fb {

namespace {

// 10^18 is the largest power of ten a 64-bit number holds, and the engine's largest
// scale: a greater one is refused rather than wrapped.
constexpr int kMostDecimals = 18;

qint64 powerOfTen(int exponent)
{
    // A scale outside 0 to 18 throws here, so every caller passing a scale difference or a stored
    // scale is checked on that range.
    if (exponent < 0 || exponent > kMostDecimals)
        throw Error(QStringLiteral("Sayı çok büyük ya da çok fazla ondalık basamaklı."));
    qint64 result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

qint64 checkedMultiply(qint64 a, qint64 b)
{
    qint64 result = 0;
    if (__builtin_mul_overflow(a, b, &result))
        throw Error(QStringLiteral("Sayı çok büyük."));
    return result;
}

} // namespace

double Decimal::toDouble() const
{
    return double(units) / double(powerOfTen(scale));
}

QString Decimal::toString() const
{
    const bool negative = units < 0;
    // The magnitude is negated in unsigned arithmetic, so the most negative qint64 still turns
    // positive without signed overflow.
    const quint64 magnitude = negative ? quint64(0) - quint64(units) : quint64(units);
    // Padding to scale + 1 digits keeps at least one digit before the point: units 5 at scale 2
    // gives "005", then "0.05".
    QString digits = QString::number(magnitude).rightJustified(scale + 1, QLatin1Char('0'));
    if (scale > 0)
        digits.insert(digits.size() - scale, QLatin1Char('.'));
    return negative ? QLatin1Char('-') + digits : digits;
}

Decimal Decimal::rescaled(int newScale) const
{
    if (newScale >= scale)
        return {checkedMultiply(units, powerOfTen(newScale - scale)), newScale};
    const qint64 divisor = powerOfTen(scale - newScale);
    // Division truncates toward zero and the remainder takes the sign of units, so rounding only
    // ever adds one step away from zero. For example, 12345 at scale 3 to scale 1 gives 123 with
    // remainder 45, and 90 < 100 keeps 12.3. For -125 at scale 2 to scale 1, the remainder -5
    // doubled reaches 10, so the result is -13.
    qint64 quotient = units / divisor;
    const qint64 remainder = units % divisor;
    if (remainder != 0 && (remainder < 0 ? -remainder : remainder) * 2 >= divisor)
        quotient += units < 0 ? -1 : 1;
    return {quotient, newScale};
}

Decimal Decimal::fromDouble(double value, int scale)
{
    const double scaled = std::round(value * double(powerOfTen(scale)));
    // The bound lies just below the largest qint64, so the fallback cast below cannot overflow.
    // Values that fail here throw before any text is tried.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2e18)
        throw Error(QStringLiteral("Sayı çok büyük."));
    // Through text first, so 1.005 with scale 2 rounds as written, not as stored in binary.
    if (const auto exact = parse(QString::number(value, 'f', qMin(scale + 3, 15))))
        return exact->rescaled(scale);
    // Reached when the text overflows in parse. For example, 1000000 at scale 12 prints 15
    // decimals, which makes 22 digits, so the binary rounding of scaled is used.
    return {qint64(scaled), scale};
}

std::optional<Decimal> Decimal::parse(const QString& text)
{
    QString t = text.trimmed();
    // A comma is taken as the decimal point. Only the first point splits the text, so in "1.2.3"
    // the second point fails the digit check below.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty())
        return std::nullopt;
    bool negative = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.startsWith(QLatin1Char('-'));
        t.remove(0, 1);
    }
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? t : t.left(point);
    QString fraction = point < 0 ? QString() : t.mid(point + 1);
    // Zeros past 18 decimals are dropped, since they do not change the value. A non-zero digit
    // there still rejects the text.
    while (fraction.size() > kMostDecimals && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (fraction.size() > kMostDecimals)
        return std::nullopt;
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    qint64 units = 0;
    for (const QChar c : whole + fraction) {
        // isDigit also accepts non-ASCII digits; the upper bound keeps only '0' to '9'. A lone
        // sign or "." has already been rejected as empty.
        if (!c.isDigit() || c.unicode() > '9')
            return std::nullopt;
        if (__builtin_mul_overflow(units, qint64(10), &units)
            || __builtin_add_overflow(units, qint64(c.unicode() - '0'), &units))
            return std::nullopt;
    }
    // The scale is the count of decimals written, so "12.50" gives 1250 at scale 2 and keeps its
    // trailing zero.
    return Decimal{negative ? -units : units, int(fraction.size())};
}

bool operator==(const Decimal& a, const Decimal& b)
{
    // Both sides move to the larger scale, so 15 at scale 1 equals 150 at scale 2. Raising a side
    // can throw on overflow.
    const int scale = qMax(a.scale, b.scale);
    return a.rescaled(scale).units == b.rescaled(scale).units;
}

} // namespace fb
