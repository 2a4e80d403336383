#include "invoice/enter_rule.h"

#include "ui/dataset_grid.h"
#include "ui/navigator.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

EnterRule::EnterRule(QWidget& window)
    : QObject(&window)
    , m_window(window)
{
}

bool EnterRule::isEntryField(const QWidget* widget)
{
    if (!widget)
        return false;
    // A cell editor belongs to the grid, which walks its cells itself.
    for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<const ui::DatasetGrid*>(w))
            return false;
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget)
        || qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QCheckBox*>(widget);
}

namespace {

// The navigator is a control of the tab order whether or not its buttons can move now.
bool isNavigatorButton(const QWidget* widget)
{
    return qobject_cast<const ui::Navigator*>(widget->parentWidget());
}

// The next or previous control of the window's tab chain that can take the focus.
QWidget* neighbour(QWidget* from, bool forward)
{
    QWidget* w = from;
    do {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
    } while (w && w != from
             && (!(w->focusPolicy() & Qt::TabFocus) || (!w->isEnabled() && !isNavigatorButton(w))
                 || !w->isVisibleTo(from->window()) || w->window() != from->window()));
    return w;
}

} // namespace

void EnterRule::apply()
{
    QWidget* focused = QApplication::focusWidget();
    if (!focused || focused->window() != &m_window || !isEntryField(focused))
        return;
    QWidget* next = neighbour(focused, true);
    if (!next)
        return;
    next->setFocus(Qt::TabFocusReason);
    if (!isEntryField(next))
        focused->setFocus(Qt::BacktabFocusReason);
}
