/*
 * A masked edit for times of day. Values show as hours and minutes, and a timestamp shows by its
 * time part. Typed text is read back as HH:mm or refused with a message.
 */
#include "ui/bound_time_edit.h"

#include "core/display_format.h"

namespace ui {

BoundTimeEdit::BoundTimeEdit(QWidget* parent)
    : BoundMaskedEdit(QStringLiteral("99:99"), parent)
{
}

QString BoundTimeEdit::textOf(const fb::Value& value) const
{
    if (const auto* time = value.get<QTime>())
        return core::DisplayFormat(QStringLiteral("hh:nn")).formatTime(*time);
    if (const auto* stamp = value.get<QDateTime>())
        return core::DisplayFormat(QStringLiteral("hh:nn")).formatTime(stamp->time());
    // Any other value shows as empty text.
    return QString();
}

std::optional<fb::Value> BoundTimeEdit::valueOf(const QString& text) const
{
    const QTime time = QTime::fromString(text, QStringLiteral("HH:mm"));
    if (!time.isValid())
        return std::nullopt;
    return fb::Value(time);
}

QString BoundTimeEdit::invalidMessage(const QString& text) const
{
    return QStringLiteral("'%1' geçerli bir saat değil.").arg(text);
}

} // namespace ui
