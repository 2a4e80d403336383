#pragma once

#include <QString>
#include <QtGlobal>

#include <compare>
#include <optional>
#include <stdexcept>

namespace core {

// A number that cannot be read or held; message() is the Turkish text for the user.
class DecimalError : public std::runtime_error {
public:
    explicit DecimalError(const QString& message);

    [[nodiscard]] const QString& message() const { return m_message; }

private:
    QString m_message;
};

// How the text of a number is written.
enum class DecimalNotation {
    // As a user types it in Turkish: "," is the decimal separator and "." groups thousands.
    Typed,
    // As the engine and the program write it: "-12.50", a "," read as the point too.
    Plain,
};

// The program's one exact number, as NUMERIC and DECIMAL columns hold it:
// value = units / 10^scale, with a scale of 0 to kMostDecimals. Every operation is
// exact or rounds half away from zero where it is told to, and refuses, with a
// DecimalError, a result too big to hold.
struct Decimal {
    // 10^18 is the largest power of ten a 64-bit number holds, and the engine's largest scale.
    static constexpr int kMostDecimals = 18;

    qint64 units = 0;
    int scale = 0;

    static Decimal fromInteger(qint64 value) { return {value, 0}; }

    // Blank text is no number (nullopt). In the typed notation a leading sign is allowed;
    // "." groups thousands in whole groups of three ("1.234,56", "1.234.567"), and without
    // a "," a single "." that is not such a grouping ("1234.5", "0.500", "1.23") is the
    // decimal point, so numbers pasted in the international form still read right.
    // Trailing zeros of the fraction carry no value; more significant decimals than
    // `maxDecimals` (or than kMostDecimals) are refused, never rounded away. Throws
    // DecimalError for anything else and for a number too big to hold.
    [[nodiscard]] static std::optional<Decimal> parse(const QString& text, int maxDecimals = -1,
                                                      DecimalNotation notation = DecimalNotation::Typed);

    // Plain text with a point and exactly `scale` decimals: "-12.50".
    [[nodiscard]] QString toString() const;
    [[nodiscard]] bool isNegative() const { return units < 0; }
    [[nodiscard]] bool isZero() const { return units == 0; }

    // The same value at another scale, rounded half away from zero when it shrinks.
    [[nodiscard]] Decimal rescaled(int newScale) const;
    // The product at `resultScale`, rounded half away from zero.
    [[nodiscard]] Decimal multiplied(const Decimal& factor, int resultScale) const;

    // Sums and differences are exact, at the larger of the two scales.
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    // By value, whatever the scales: 1.5 == 1.50.
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }
};

} // namespace core
