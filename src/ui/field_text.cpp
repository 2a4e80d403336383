#include "ui/field_text.h"

namespace ui {

namespace {

// Whether the engine can store the number in the column: its units at the column's
// scale within the column's 16, 32 or 64 bits.
bool fitsColumn(const fb::Column& column, const core::Decimal& number)
{
    qint64 units = 0;
    try {
        units = number.rescaled(column.scale).units;
    } catch (const core::DecimalError&) {
        return false;
    }
    const int bits = int(qMin(column.byteLength, 8u)) * 8;
    if (bits == 0 || bits >= 64)
        return true;
    const qint64 most = (qint64(1) << (bits - 1)) - 1;
    return units >= -most - 1 && units <= most;
}

} // namespace

bool isNumeric(const fb::Column& column)
{
    return column.isExactNumber() || column.isFloat();
}

int maxTextLength(const fb::Column& column)
{
    // The connection speaks UTF-8, so the engine gives a text column's length in bytes
    // of up to four to a character.
    constexpr unsigned kBytesPerCharacter = 4;
    return column.isText() ? int(column.byteLength / kBytesPerCharacter) : 0;
}

QString displayText(const fb::Column& column, const fb::Value& value, const core::DisplayFormat& format)
{
    if (const auto* d = value.get<core::Decimal>()) {
        const core::DisplayFormat shown = format.isEmpty() ? core::DisplayFormat::forScale(column.scale) : format;
        return shown.formatNumber(*d);
    }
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
    const auto number = core::Decimal::parse(text, column.isExactNumber() ? column.scale : -1);
    if (!number)
        return {};
    const core::Decimal decimal = decimals >= 0 && number->scale > decimals ? number->rescaled(decimals) : *number;
    if (column.isExactNumber() && !fitsColumn(column, decimal))
        throw core::DecimalError(QStringLiteral("'%1' sayısı çok büyük.").arg(text.trimmed()));
    return fb::Value(decimal);
}

} // namespace ui
