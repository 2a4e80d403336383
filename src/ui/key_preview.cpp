#include "ui/key_preview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace ui {

KeyPreview::KeyPreview(QWidget& window, Handler handler)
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
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride && type != QEvent::KeyRelease)
        || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != &m_window)
        return false;
    // Every press is announced by its shortcut check and followed by its release: a
    // press after either is a new one, even where it reuses the last one's memory.
    if (type != QEvent::KeyPress) {
        m_previewed = nullptr;
        return false;
    }
    // A key the focused control passes up reaches each parent too, and the handler may
    // have moved the focus onto one of them: the press is previewed at its first stop
    // only.
    if (event == m_previewed)
        return false;
    const QWidget* focus = QApplication::focusWidget();
    if (focus ? widget != focus : widget != &m_window)
        return false;
    m_previewed = event;
    return m_handler(*static_cast<QKeyEvent*>(event));
}

} // namespace ui
