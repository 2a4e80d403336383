/*
 * Converts a field value held in a variant into an integer, a decimal or display text. Every
 * conversion failure, including decimal errors, surfaces as fb::Error. asInteger goes through
 * asDecimal at scale 0, and text is parsed as a plain-notation decimal.
 */
#include "data/fb/value.h"

#include "data/fb/error.h"

namespace fb {

namespace {

// Merges the lambdas into one visitor, so std::visit picks the overload for the alternative held.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

// The data layer reports every failure as an fb::Error.
template <class Conversion>
auto converted(Conversion conversion)
{
    try {
        // Only core::DecimalError is translated; any other exception passes through unchanged.
        return conversion();
    } catch (const core::DecimalError& e) {
        throw Error(e.message());
    }
}

core::Decimal numberInText(const QString& text)
{
    const auto number = converted([&] { return core::Decimal::parse(text, -1, core::DecimalNotation::Plain); });
    // An empty optional from parse means the text is not a number in plain notation.
    if (!number)
        throw Error(QStringLiteral("'%1' geçerli bir sayı değil.").arg(text));
    return *number;
}

} // namespace

qint64 Value::asInteger() const
{
    // At scale 0 the units are the whole number itself, so "-12.50" reads as -13 under rounding
    // half away from zero.
    return asDecimal(0).units;
}

core::Decimal Value::asDecimal() const
{
    // Null reads as zero and a boolean as 1 or 0; a date, time or timestamp always throws.
    return std::visit(
        Overloaded{
            [](std::monostate) { return core::Decimal(); },
            [](const core::Decimal& d) { return d; },
            [](const QString& s) { return numberInText(s); },
            [](const QDate&) -> core::Decimal { throw Error(QStringLiteral("Tarih sayıya çevrilemez.")); },
            [](const QTime&) -> core::Decimal { throw Error(QStringLiteral("Saat sayıya çevrilemez.")); },
            [](const QDateTime&) -> core::Decimal { throw Error(QStringLiteral("Tarih sayıya çevrilemez.")); },
            [](bool b) { return core::Decimal::fromInteger(b ? 1 : 0); },
        },
        m_storage);
}

core::Decimal Value::asDecimal(int scale) const
{
    // The rescale runs inside converted so that a rescale failure also arrives as fb::Error.
    const core::Decimal number = asDecimal();
    return converted([&] { return number.rescaled(scale); });
}

QString Value::asString() const
{
    return std::visit(Overloaded{
                          [](std::monostate) { return QString(); },
                          [](const core::Decimal& d) { return d.toString(); },
                          [](const QString& s) { return s; },
                          [](const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); },
                          [](const QTime& t) { return t.toString(QStringLiteral("HH:mm:ss")); },
                          [](const QDateTime& t) { return t.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")); },
                          [](bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); },
                      },
                      m_storage);
}

} // namespace fb
