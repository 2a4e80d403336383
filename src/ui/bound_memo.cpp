/*
 * Keeps a plain-text editor and one bound field in step both ways. The link's changed signal
 * repaints the text through showValue, and each edit goes back through typed, which m_showing
 * silences during a repaint.
 */
#include "ui/bound_memo.h"

#include "ui/error_guard.h"

#include <QScopedValueRollback>

namespace ui {

BoundMemo::BoundMemo(QWidget* parent)
    : QPlainTextEdit(parent)
{
    connect(&m_link, &FieldLink::changed, this, &BoundMemo::showValue);
    connect(this, &QPlainTextEdit::textChanged, this, &BoundMemo::typed);
}

void BoundMemo::bind(fb::DataSource* source, const QString& fieldName)
{
    m_link.bind(source, fieldName);
}

void BoundMemo::showValue()
{
    const QString shown = m_link.column() ? m_link.value().asString() : QString();
    // Equal text is left alone, so the cursor is not reset and no textChanged round trip starts.
    if (shown == toPlainText())
        return;
    const QScopedValueRollback showing(m_showing, true);
    setPlainText(shown);
}

void BoundMemo::typed()
{
    if (m_showing)
        return;
    if (!m_link.column() || isReadOnly()) {
        showValue();
        return;
    }
    const QString text = toPlainText();
    // If the write fails and no edit is open, the stored text returns.
    if (!guarded(this, [&] { m_link.write(fb::Value(text)); }) && !m_link.isEditing())
        showValue();
}

} // namespace ui
