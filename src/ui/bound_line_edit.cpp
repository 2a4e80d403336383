/*
 * A line editor bound to one field through a FieldLink. Link changes redraw the text, each
 * keystroke stores what it can, and editingFinished calls commit for a final check that reports
 * errors. showValue resets the modified flag, so text drawn from the field never causes a commit.
 */
#include "ui/bound_line_edit.h"

#include "ui/error_guard.h"
#include "ui/field_text.h"

namespace ui {

namespace {

// QLineEdit's own default.
constexpr int kNoLimit = 32767;

} // namespace

BoundLineEdit::BoundLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    connect(&m_link, &FieldLink::changed, this, &BoundLineEdit::showValue);
    connect(this, &QLineEdit::textEdited, this, &BoundLineEdit::typed);
    connect(this, &QLineEdit::editingFinished, this, [this] {
        if (isModified())
            commit();
    });
}

void BoundLineEdit::bind(fb::DataSource* source, const QString& fieldName)
{
    m_link.bind(source, fieldName);
}

void BoundLineEdit::setDisplayFormat(const core::DisplayFormat& format)
{
    m_format = format;
    showValue();
}

bool BoundLineEdit::commit()
{
    const fb::Column* column = m_link.column();
    if (!column || isReadOnly())
        return false;
    // valueFromText may throw on text that makes no value. The guard catches it, and the text
    // stays as typed.
    const bool stored = guarded(this, [&] { m_link.write(valueFromText(*column, text(), m_format.decimals())); });
    if (stored)
        showValue();
    return stored;
}

void BoundLineEdit::showValue()
{
    const fb::Column* column = m_link.column();
    // Text longer than its column is stopped while it is typed, not refused on storing.
    const int most = column ? maxTextLength(*column) : 0;
    setMaxLength(most > 0 ? most : kNoLimit);
    const QString shown = column ? ui::displayText(*column, m_link.value(), m_format) : QString();
    // Equal text is left untouched, since setText moves the cursor to the end.
    if (shown != text())
        setText(shown);
    setModified(false);
}

void BoundLineEdit::typed(const QString& text)
{
    const fb::Column* column = m_link.column();
    // When the dataset cannot enter edit, the field's value is drawn again, which drops what was
    // typed.
    if (!column || !guarded(this, [this] { m_link.edit(); })) {
        showValue();
        return;
    }
    // Columns that are neither text nor numeric are not written here; only commit stores them.
    if (column->isText())
        guarded(this, [&] { m_link.write(fb::Value(text)); });
    else if (isNumeric(*column))
        writeNumberSoFar(*column, text);
}

void BoundLineEdit::writeNumberSoFar(const fb::Column& column, const QString& text)
{
    fb::Value value;
    try {
        value = valueFromText(column, text, m_format.decimals());
    } catch (const core::DecimalError&) {
        return; // not a number yet; commit() tells the user if it stays so
    }
    guarded(this, [&] { m_link.write(value); });
}

} // namespace ui
