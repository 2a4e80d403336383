#include "ui/key_preview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace ui {

KeyPreview::KeyPreview(QWidget& window, std::function<void(const QKeyEvent&)> handler)
    : QObject(&window)
    , m_window(window)
    , m_handler(std::move(handler))
{
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview()
{
    qApp->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    // A key the focused control passes up reaches each parent too: look only at its
    // first stop.
    auto* widget = static_cast<QWidget*>(watched);
    const QWidget* focus = QApplication::focusWidget();
    const bool firstStop = focus ? widget == focus : widget == &m_window;
    if (firstStop && widget->window() == &m_window)
        m_handler(*static_cast<QKeyEvent*>(event));
    return false;
}

} // namespace ui
