#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <variant>

namespace report {

// A number as the data gave it: exact decimal text ("1234.5000") when the source
// is an exact decimal, so that display rounding does not suffer binary fractions.
struct ReportNumber {
    double value = 0;
    QString decimalText;
};

// One value that a template can print: a field of a dataset, a variable or a
// page counter.
class ReportValue {
public:
    enum class Kind { Null, Text, Number, Date, Time, DateTime };

    ReportValue() = default;
    static ReportValue text(const QString& text);
    static ReportValue number(double value);
    // `decimalText` uses a point and no thousands separators: "-12.50".
    static ReportValue decimal(const QString& decimalText);
    static ReportValue date(QDate date);
    static ReportValue time(QTime time);
    static ReportValue dateTime(const QDateTime& dateTime);

    [[nodiscard]] Kind kind() const;
    [[nodiscard]] bool isNull() const { return kind() == Kind::Null; }
    [[nodiscard]] QString asText() const;
    [[nodiscard]] const ReportNumber* asNumber() const { return std::get_if<ReportNumber>(&m_value); }
    [[nodiscard]] QDate asDate() const;
    [[nodiscard]] QTime asTime() const;
    [[nodiscard]] QDateTime asDateTime() const;

private:
    std::variant<std::monostate, QString, ReportNumber, QDate, QTime, QDateTime> m_value;
};

} // namespace report
