#pragma once

#include "core/decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace core {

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

    [[nodiscard]] QString formatNumber(const Decimal& number) const;
    [[nodiscard]] QString formatDate(QDate date) const;
    [[nodiscard]] QString formatTime(QTime time) const;
    [[nodiscard]] QString formatDateTime(const QDateTime& dateTime) const;

private:
    QString m_pattern;
};

} // namespace core
