/*
 * Holds one printable value in a variant whose alternative index doubles as its Kind. Values are
 * built only through the named factories and read back as text, a number, a date, a time or a
 * date-time, with conversions between the date kinds.
 */
#include "printing/report_value.h"

namespace report {

ReportValue ReportValue::text(const QString& text)
{
    ReportValue v;
    v.m_value = text;
    return v;
}

ReportValue ReportValue::number(const core::Decimal& value)
{
    ReportValue v;
    v.m_value = value;
    return v;
}

ReportValue ReportValue::date(QDate date)
{
    ReportValue v;
    v.m_value = date;
    return v;
}

ReportValue ReportValue::time(QTime time)
{
    ReportValue v;
    v.m_value = time;
    return v;
}

ReportValue ReportValue::dateTime(const QDateTime& dateTime)
{
    ReportValue v;
    v.m_value = dateTime;
    return v;
}

ReportValue::Kind ReportValue::kind() const
{
    // This works because the variant's alternatives follow the order of Kind: monostate is Null,
    // QString is Text, Decimal is Number, and so on.
    return static_cast<Kind>(m_value.index());
}

QString ReportValue::asText() const
{
    switch (kind()) {
    case Kind::Null: return {};
    case Kind::Text: return std::get<QString>(m_value);
    case Kind::Number: return std::get<core::Decimal>(m_value).toString();
    // Dates and times use fixed, dotted day-month-year and 24-hour forms whatever the locale.
    case Kind::Date: return asDate().toString(QStringLiteral("dd.MM.yyyy"));
    case Kind::Time: return asTime().toString(QStringLiteral("HH:mm:ss"));
    case Kind::DateTime: return asDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    return {};
}

QDate ReportValue::asDate() const
{
    // A date-time gives its date part; any other kind gives an invalid QDate.
    if (const auto* d = std::get_if<QDate>(&m_value))
        return *d;
    if (const auto* t = std::get_if<QDateTime>(&m_value))
        return t->date();
    return {};
}

QTime ReportValue::asTime() const
{
    if (const auto* t = std::get_if<QTime>(&m_value))
        return *t;
    // A date-time gives its time part; a plain date has no time and gives an invalid QTime.
    if (const auto* t = std::get_if<QDateTime>(&m_value))
        return t->time();
    return {};
}

QDateTime ReportValue::asDateTime() const
{
    if (const auto* t = std::get_if<QDateTime>(&m_value))
        return *t;
    // A plain date becomes the start of that day in local time.
    if (const auto* d = std::get_if<QDate>(&m_value))
        return d->startOfDay();
    return {};
}

} // namespace report
