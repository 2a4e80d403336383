#include "ui/field_text.h"

namespace ui {

bool isNumeric(const fb::Column& column)
{
    return column.isExactNumber() || column.isFloat();
}

QString displayText(const fb::Column& column, const fb::Value& value, const core::DisplayFormat& format)
{
    if (const auto* d = value.get<fb::Decimal>()) {
        const core::DisplayFormat shown = format.isEmpty() ? core::DisplayFormat::forScale(column.scale) : format;
        return shown.formatNumber(d->units, d->scale);
    }
    if (const auto* d = value.get<double>())
        return format.formatNumber(*d);
    if (const auto* d = value.get<QDate>())
        return format.formatDate(*d);
    if (const auto* t = value.get<QTime>())
        return format.formatTime(*t);
    if (const auto* t = value.get<QDateTime>())
        return format.formatDateTime(*t);
    return value.asString();
}

fb::Value valueFromText(const fb::Column& column, const QString& text, int decimals)
{
    if (!isNumeric(column))
        return fb::Value(text);
    const auto number = core::DisplayFormat::parseNumber(text);
    if (!number)
        return {};
    fb::Decimal decimal{number->units, number->scale};
    if (decimals >= 0 && decimal.scale > decimals)
        decimal = decimal.rescaled(decimals);
    return column.isFloat() ? fb::Value(decimal.toDouble()) : fb::Value(decimal);
}

} // namespace ui
