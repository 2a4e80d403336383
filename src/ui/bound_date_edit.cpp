/*
 * A date editor over BoundMaskedEdit. It supplies the mask, turns a date or timestamp value into
 * text, and parses complete masked text back into a date.
 */
#include "ui/bound_date_edit.h"

#include "core/display_format.h"

namespace ui {

// Every 9 in the mask requires a digit, so the base class counts the text as complete only when
// all eight digits are typed.
BoundDateEdit::BoundDateEdit(QWidget* parent)
    : BoundMaskedEdit(QStringLiteral("99.99.9999"), parent)
{
}

QString BoundDateEdit::textOf(const fb::Value& value) const
{
    if (const auto* date = value.get<QDate>())
        return core::DisplayFormat(QStringLiteral("dd.mm.yyyy")).formatDate(*date);
    if (const auto* stamp = value.get<QDateTime>())
        return core::DisplayFormat(QStringLiteral("dd.mm.yyyy")).formatDate(stamp->date());
    return QString();
}

std::optional<fb::Value> BoundDateEdit::valueOf(const QString& text) const
{
    const QDate date = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
    if (!date.isValid())
        return std::nullopt;
    return fb::Value(date);
}

QString BoundDateEdit::invalidMessage(const QString& text) const
{
    return QStringLiteral("'%1' geçerli bir tarih değil.").arg(text);
}

} // namespace ui
