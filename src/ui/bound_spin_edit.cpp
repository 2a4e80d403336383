/*
 * Binds a spin box to one whole-number field both ways. Link changes repaint it through showValue,
 * and user steps or typing go back through changedByUser. m_showing keeps a repaint from being
 * written back.
 */
#include "ui/bound_spin_edit.h"

#include "ui/error_guard.h"

#include <QScopedValueRollback>

#include <limits>

namespace ui {

BoundSpinEdit::BoundSpinEdit(QWidget* parent)
    : QSpinBox(parent)
{
    // Uses the full int range so a stored value is not clamped to the default 0 to 99.
    setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    connect(&m_link, &FieldLink::changed, this, &BoundSpinEdit::showValue);
    connect(this, &QSpinBox::valueChanged, this, &BoundSpinEdit::changedByUser);
}

void BoundSpinEdit::bind(fb::DataSource* source, const QString& fieldName)
{
    m_link.bind(source, fieldName);
}

void BoundSpinEdit::showValue()
{
    const QScopedValueRollback showing(m_showing, true);
    const fb::Value value = m_link.value();
    setValue(int(value.asInteger()));
    // A null is first set as a number, then cleared so the box shows empty.
    if (value.isNull())
        clear();
}

void BoundSpinEdit::changedByUser(int value)
{
    if (m_showing)
        return;
    if (!m_link.column() || isReadOnly()) {
        showValue();
        return;
    }
    if (!guarded(this, [&] { m_link.write(fb::Value::integer(value)); }) && !m_link.isEditing())
        showValue();
}

} // namespace ui
