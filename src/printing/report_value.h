#pragma once

#include "core/decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <variant>

namespace report {

// One value that a template can print: a field of a dataset, a variable or a
// page counter.
class ReportValue {
public:
    enum class Kind { Null, Text, Number, Date, Time, DateTime };

    ReportValue() = default;
    static ReportValue text(const QString& text);
    // Exact, as the data gave it, so that display rounding never meets binary fractions.
    static ReportValue number(const core::Decimal& value);
    static ReportValue integer(qint64 value) { return number(core::Decimal::fromInteger(value)); }
    static ReportValue date(QDate date);
    static ReportValue time(QTime time);
    static ReportValue dateTime(const QDateTime& dateTime);

    [[nodiscard]] Kind kind() const;
    [[nodiscard]] bool isNull() const { return kind() == Kind::Null; }
    [[nodiscard]] QString asText() const;
    [[nodiscard]] const core::Decimal* asNumber() const { return std::get_if<core::Decimal>(&m_value); }
    [[nodiscard]] QDate asDate() const;
    [[nodiscard]] QTime asTime() const;
    [[nodiscard]] QDateTime asDateTime() const;

private:
    std::variant<std::monostate, QString, core::Decimal, QDate, QTime, QDateTime> m_value;
};

} // namespace report
