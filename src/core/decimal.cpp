/*
 * Implements Decimal's parsing, printing and arithmetic on 64-bit units with a scale. Text is
 * split into whole and fraction digits by one of two notations and checked. Surplus trailing zeros
 * are then dropped and the digits accumulated into units with overflow checks. Arithmetic aligns
 * operands to a common scale in 128-bit integers and rounds half away from zero where a scale
 * shrinks. It then narrows back to 64 bits, throwing DecimalError when the result does not fit.
 */
#include "core/decimal.h"

#include <QList>

#include <algorithm>
#include <limits>

namespace core {

namespace {

// Wide enough for the product of two 64-bit units and for any two units aligned to one scale.
using Wide = __int128;

constexpr QChar kThousandsSeparator = u'.';
constexpr QChar kDecimalSeparator = u',';

QString tooBig()
{
    return QStringLiteral("Sayı çok büyük.");
}

Wide powerOfTen(int exponent)
{
    // With scales of 0 to 18 the exponents here stay at most 36, and 10^36 fits in the signed
    // 128-bit type.
    Wide result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

void checkScale(int scale)
{
    if (scale < 0 || scale > Decimal::kMostDecimals)
        throw DecimalError(QStringLiteral("Bir sayı en çok %1 ondalık basamak tutabilir.").arg(Decimal::kMostDecimals));
}

Wide unitsAt(const Decimal& d, int scale)
{
    // Callers pass a scale no smaller than d.scale, so this only multiplies: 1.5, held as (15, 1),
    // at scale 3 is 1500.
    return Wide(d.units) * powerOfTen(scale - d.scale);
}

// Divided and rounded half away from zero.
Wide roundedQuotient(Wide value, Wide divisor)
{
    // Division truncates toward zero and the remainder takes the dividend's sign, so twice the
    // remainder's magnitude is compared with the positive divisor. For example, -25 / 10 gives -2
    // with remainder -5; since 10 ≥ 10, the result becomes -3.
    Wide quotient = value / divisor;
    const Wide remainder = value % divisor;
    if ((remainder < 0 ? -remainder : remainder) * 2 >= divisor)
        quotient += value < 0 ? -1 : 1;
    return quotient;
}

Decimal narrowed(Wide units, int scale)
{
    // The only place results return to 64 bits, and so where oversize results are refused.
    if (units > std::numeric_limits<qint64>::max() || units < std::numeric_limits<qint64>::min())
        throw DecimalError(tooBig());
    return {qint64(units), scale};
}

struct SplitNumber {
    QString whole;
    QString fraction;
};

// "1.234" with whole groups of three and no leading zero.
bool isGrouped(QStringView text)
{
    const auto groups = text.split(kThousandsSeparator);
    // "1.234" is grouped, but "01.234", "1234.5" and "1.23" are not.
    if (groups.size() < 2 || groups[0].isEmpty() || groups[0].size() > 3 || groups[0].startsWith(u'0'))
        return false;
    return std::all_of(groups.cbegin() + 1, groups.cend(), [](QStringView g) { return g.size() == 3; });
}

std::optional<SplitNumber> splitTyped(QStringView body)
{
    const qsizetype comma = body.indexOf(kDecimalSeparator);
    if (comma >= 0) {
        const QStringView whole = body.left(comma);
        // A second comma makes the text invalid.
        if (body.indexOf(kDecimalSeparator, comma + 1) >= 0)
            return std::nullopt;
        if (whole.contains(kThousandsSeparator) && !isGrouped(whole))
            return std::nullopt;
        return SplitNumber{whole.toString().remove(kThousandsSeparator), body.mid(comma + 1).toString()};
    }
    // Without a comma, a grouped "1.234.567" reads as 1234567. Ungrouped text such as "1234.5" or
    // "1.23" falls through to the checks below.
    if (!body.contains(kThousandsSeparator) || isGrouped(body))
        return SplitNumber{body.toString().remove(kThousandsSeparator), QString()};
    // Two or more dots that do not form a grouping, such as "1.23.4", are refused.
    if (body.count(kThousandsSeparator) > 1)
        return std::nullopt;
    const qsizetype point = body.indexOf(kThousandsSeparator);
    // A single non-grouping dot is the decimal point: "0.500" fails the grouping check on its
    // leading zero and reads as 0.500.
    return SplitNumber{body.left(point).toString(), body.mid(point + 1).toString()};
}

std::optional<SplitNumber> splitPlain(QStringView body)
{
    // Commas become points, so "12,5" reads as 12.5 and "1,234.5" is refused for its two points.
    const QString text = body.toString().replace(kDecimalSeparator, u'.');
    const qsizetype point = text.indexOf(u'.');
    if (point < 0)
        return SplitNumber{text, QString()};
    if (text.indexOf(u'.', point + 1) >= 0)
        return std::nullopt;
    return SplitNumber{text.left(point), text.mid(point + 1)};
}

bool isAsciiDigits(const QString& text)
{
    // ASCII digits only, since the units loop converts a digit by subtracting '0'. Empty text
    // passes.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString tooManyDecimals(const QString& text, int most)
{
    if (most == 0)
        return QStringLiteral("'%1' kabul edilmedi: bu alana yalnızca tam sayı girilebilir.").arg(text);
    return QStringLiteral("'%1' kabul edilmedi: bu alana virgülden sonra en çok %2 basamak girilebilir.")
        .arg(text)
        .arg(most);
}

} // namespace

DecimalError::DecimalError(const QString& message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{
}

std::optional<Decimal> Decimal::parse(const QString& text, int maxDecimals, DecimalNotation notation)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    QStringView body = trimmed;
    const bool negative = body.startsWith(u'-');
    if (negative || body.startsWith(u'+'))
        body = body.mid(1);
    auto parts = notation == DecimalNotation::Typed ? splitTyped(body) : splitPlain(body);
    // ",5" reads as 0.5 and "5," as 5; a bare sign or separator leaves both parts empty and is
    // refused.
    if (!parts || (parts->whole.isEmpty() && parts->fraction.isEmpty()) || !isAsciiDigits(parts->whole)
        || !isAsciiDigits(parts->fraction))
        throw DecimalError(QStringLiteral("'%1' geçerli bir sayı değil.").arg(trimmed));
    // -1 means the caller sets no limit of its own, so only kMostDecimals applies.
    const int most = maxDecimals < 0 ? kMostDecimals : qMin(maxDecimals, kMostDecimals);
    QString& fraction = parts->fraction;
    // Only zeros beyond the limit are dropped. With a limit of 2, "1,500" becomes (150, 2), while
    // "1,505" is refused. With no limit, "1,50" keeps its scale of 2.
    while (fraction.size() > most && fraction.endsWith(u'0'))
        fraction.chop(1);
    if (fraction.size() > most)
        throw DecimalError(tooManyDecimals(trimmed, most));
    qint64 units = 0;
    // Whole and fraction digits form one integer: "1.234,56" gives units 123456 at scale 2.
    for (const QChar digit : parts->whole + fraction) {
        if (__builtin_mul_overflow(units, qint64(10), &units)
            || __builtin_add_overflow(units, qint64(digit.unicode() - u'0'), &units))
            throw DecimalError(QStringLiteral("'%1' sayısı çok büyük.").arg(trimmed));
    }
    // Units are never negative before this, so negating cannot overflow. "-9223372036854775808" is
    // refused, because its magnitude overflows before the sign is applied.
    return Decimal{negative ? -units : units, int(fraction.size())};
}

QString Decimal::toString() const
{
    // Unsigned negation also handles the most negative units, whose magnitude has no positive
    // qint64.
    const quint64 magnitude = isNegative() ? quint64(0) - quint64(units) : quint64(units);
    // Padding to scale + 1 digits keeps one whole digit: (5, 3) becomes "0005", then "0.005".
    QString digits = QString::number(magnitude).rightJustified(scale + 1, u'0');
    if (scale > 0)
        digits.insert(digits.size() - scale, u'.');
    return isNegative() ? u'-' + digits : digits;
}

Decimal Decimal::rescaled(int newScale) const
{
    checkScale(newScale);
    // Growing the scale is exact but can overflow: (10, 0) at scale 18 is 10^19 units and throws.
    if (newScale >= scale)
        return narrowed(unitsAt(*this, newScale), newScale);
    // (125, 2) at scale 1 becomes 13, that is 1.3; (-125, 2) becomes -1.3.
    return narrowed(roundedQuotient(units, powerOfTen(scale - newScale)), newScale);
}

Decimal Decimal::multiplied(const Decimal& factor, int resultScale) const
{
    checkScale(resultScale);
    // The product of two 64-bit units fits in 128 bits, at the sum of the scales. For example, 1.5
    // × 2.25 is 15 × 225 = 3375 at scale 3, which rounds to 338 at scale 2.
    const Wide product = Wide(units) * Wide(factor.units);
    const int productScale = scale + factor.scale;
    if (resultScale <= productScale)
        return narrowed(roundedQuotient(product, powerOfTen(productScale - resultScale)), resultScale);
    Wide widened = 0;
    // Scaling up an already large product could pass 128 bits, hence the checked multiply.
    if (__builtin_mul_overflow(product, powerOfTen(resultScale - productScale), &widened))
        throw DecimalError(tooBig());
    return narrowed(widened, resultScale);
}

Decimal operator+(const Decimal& a, const Decimal& b)
{
    const int scale = qMax(a.scale, b.scale);
    // Aligned operands stay far below the 128-bit limit, so only the narrowing can throw.
    return narrowed(unitsAt(a, scale) + unitsAt(b, scale), scale);
}

Decimal operator-(const Decimal& a, const Decimal& b)
{
    const int scale = qMax(a.scale, b.scale);
    return narrowed(unitsAt(a, scale) - unitsAt(b, scale), scale);
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b)
{
    // Nothing is narrowed here, so comparison never throws: 1.5 and 1.50 both align to 150 at
    // scale 2.
    const int scale = qMax(a.scale, b.scale);
    const Wide x = unitsAt(a, scale);
    const Wide y = unitsAt(b, scale);
    return x < y ? std::strong_ordering::less : x > y ? std::strong_ordering::greater : std::strong_ordering::equal;
}

} // namespace core
