/*
 * Turns a report value into text using the pattern stored for its kind. Numbers go through
 * NumberFormat, dates and times use Qt patterns under a Turkish locale, null prints as empty and
 * text passes through unchanged.
 */
#include "printing/value_format.h"

#include "printing/number_format.h"

#include <QLocale>

namespace report {

namespace {

const QLocale& turkish()
{
    // Built once, on first use, and then shared.
    static const QLocale locale(QLocale::Turkish, QLocale::Turkey);
    return locale;
}

} // namespace

QString ValueFormat::format(const ReportValue& value) const
{
    switch (value.kind()) {
    case ReportValue::Kind::Null: return {};
    case ReportValue::Kind::Text: return value.asText();
    case ReportValue::Kind::Number: return NumberFormat::parse(number).format(*value.asNumber());
    case ReportValue::Kind::Date: return turkish().toString(value.asDate(), date);
    case ReportValue::Kind::Time: return turkish().toString(value.asTime(), time);
    case ReportValue::Kind::DateTime: return turkish().toString(value.asDateTime(), dateTime);
    }
    return {};
}

} // namespace report
