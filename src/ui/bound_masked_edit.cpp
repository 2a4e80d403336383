/*
 * The base of masked field editors. Subclasses give a value's text, the value of text and the
 * error message. This class stores complete values as they are typed and checks the rest through
 * commit on Enter or on losing focus. Every path decides through typedValue.
 */
#include "ui/bound_masked_edit.h"

#include "ui/error_guard.h"

#include <QKeyEvent>

#include <algorithm>

namespace ui {

BoundMaskedEdit::BoundMaskedEdit(const QString& inputMask, QWidget* parent)
    : QLineEdit(parent)
{
    setInputMask(inputMask);
    connect(&m_link, &FieldLink::changed, this, &BoundMaskedEdit::showValue);
    connect(this, &QLineEdit::textEdited, this, &BoundMaskedEdit::typed);
}

void BoundMaskedEdit::bind(fb::DataSource* source, const QString& fieldName)
{
    m_link.bind(source, fieldName);
}

bool BoundMaskedEdit::commit()
{
    if (!m_link.column() || isReadOnly())
        return false;
    const auto value = typedValue();
    if (!value) {
        // The text stays in the editor and modified stays set, so the next Enter or focus loss
        // checks it again.
        showError(invalidMessage(text()), this);
        return false;
    }
    const bool stored = guarded(this, [&] { m_link.write(*value); });
    if (stored)
        showValue();
    return stored;
}

void BoundMaskedEdit::keyPressEvent(QKeyEvent* event)
{
    // A mask that is not filled keeps QLineEdit from finishing; the user still has to
    // hear that the text is wrong.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && isModified())
        commit();
    QLineEdit::keyPressEvent(event);
}

void BoundMaskedEdit::focusOutEvent(QFocusEvent* event)
{
    // Losing the focus to a message box is not leaving the editor.
    if (isModified() && event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        commit();
    QLineEdit::focusOutEvent(event);
}

void BoundMaskedEdit::showValue()
{
    const QString shown = m_link.column() ? textOf(m_link.value()) : QString();
    if (shown != text())
        setText(shown);
    setModified(false);
}

void BoundMaskedEdit::typed()
{
    if (!m_link.column() || !guarded(this, [this] { m_link.edit(); })) {
        showValue();
        return;
    }
    // Partly filled or invalid text stores nothing yet, and the field keeps its earlier value
    // until commit reports the text.
    if (const auto value = typedValue())
        guarded(this, [&] { m_link.write(*value); });
}

bool BoundMaskedEdit::isBlank() const
{
    const QString typed = text();
    // The mask keeps its separators in the text, so emptiness is judged by digits: a date editor
    // with nothing typed still holds its dots.
    return std::none_of(typed.cbegin(), typed.cend(), [](QChar c) { return c.isDigit(); });
}

std::optional<fb::Value> BoundMaskedEdit::typedValue() const
{
    if (isBlank())
        return fb::Value();
    if (!hasAcceptableInput())
        return std::nullopt;
    return valueOf(text());
}

} // namespace ui
