#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>
#include <stdexcept>

namespace core {

// An exact decimal: value = units / 10^scale.
struct ScaledNumber {
    qint64 units = 0;
    int scale = 0;

    friend bool operator==(const ScaledNumber&, const ScaledNumber&) = default;
};

// Typed text that is not a number; message() is the Turkish text for the user.
class NumberFormatError : public std::runtime_error {
public:
    explicit NumberFormatError(const QString& message);

    [[nodiscard]] const QString& message() const { return m_message; }

private:
    QString m_message;
};

// A Delphi-style display format, written with Turkish separators (thousands ".",
// decimals ",").
//
// Numbers: up to three sections "positive;negative;zero". In a section "0" is a digit
// that is always shown, "#" one shown only when needed, "." the decimal point, a ","
// before it groups thousands, quoted text and any other character is literal
// (",0.00 " ends with a blank). The negative section writes its own minus sign; without
// one the positive section is used with a leading "-". Values are rounded half away
// from zero, and a negative value that rounds to zero shows as zero. An empty format
// writes the number in general form: no grouping, no trailing zeros.
//
// Dates and times: d dd ddd dddd, m mm mmm mmmm (minutes right after an hour), yy yyyy,
// h hh, n nn, s ss, z zzz; "/" is the date separator; an empty format means
// "dd.mm.yyyy", "hh:nn:ss" or both.
class DisplayFormat {
public:
    DisplayFormat() = default;
    explicit DisplayFormat(QString pattern)
        : m_pattern(std::move(pattern))
    {
    }

    // How a column of exact numbers shows by default: grouped with all its decimals,
    // or plain when it has none.
    [[nodiscard]] static DisplayFormat forScale(int scale);

    [[nodiscard]] const QString& pattern() const { return m_pattern; }
    [[nodiscard]] bool isEmpty() const { return m_pattern.isEmpty(); }
    // Decimals of the positive section at most; -1 for the general form.
    [[nodiscard]] int decimals() const;

    [[nodiscard]] QString formatNumber(qint64 units, int scale) const;
    [[nodiscard]] QString formatNumber(double value) const;
    [[nodiscard]] QString formatDate(QDate date) const;
    [[nodiscard]] QString formatTime(QTime time) const;
    [[nodiscard]] QString formatDateTime(const QDateTime& dateTime) const;

    // Reads a number as a user types it in Turkish form. Blanks around it are ignored
    // and blank text is no number (nullopt). A leading sign is allowed; "," is the
    // decimal separator; "." groups thousands in whole groups of three ("1.234,56",
    // "1.234.567"). Without a ",", a single "." that is not such a grouping ("1234.5",
    // "0.500", "1.23") is taken as the decimal point, so numbers pasted in the
    // international form still read right. Trailing zeros of the fraction carry no
    // value; more significant decimals than `maxDecimals` (or than kMostDecimals, the
    // most a 64-bit exact number can hold) are refused, never rounded away. Throws
    // NumberFormatError, with a Turkish message, for anything else and for a number too
    // big to hold.
    [[nodiscard]] static std::optional<ScaledNumber> parseNumber(const QString& text, int maxDecimals = -1);

    static constexpr int kMostDecimals = 18;

private:
    QString m_pattern;
};

} // namespace core
