#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace fb {

// An exact decimal number as the engine stores NUMERIC and DECIMAL columns:
// value = units / 10^scale, with a scale of 0 to 18.
struct Decimal {
    qint64 units = 0;
    int scale = 0;

    [[nodiscard]] double toDouble() const;
    // Plain text with a point and exactly `scale` decimals: "-12.50".
    [[nodiscard]] QString toString() const;
    // The same value at another scale, rounded half away from zero when it shrinks.
    [[nodiscard]] Decimal rescaled(int newScale) const;

    static Decimal fromInteger(qint64 value) { return {value, 0}; }
    static Decimal fromDouble(double value, int scale);
    // Accepts "12", "-12.5", "12,5"; no thousands separators, no more than 18
    // significant decimals.
    static std::optional<Decimal> parse(const QString& text);

    friend bool operator==(const Decimal& a, const Decimal& b);
};

} // namespace fb
