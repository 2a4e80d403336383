/*
 * Reads and sets Caps Lock through XKB on the application's X11 connection. Without an
 * application, or off X11, there is no display: isOn then reports false and turnOn does nothing.
 * system() returns the single X11CapsLock unless a replacement has been set.
 */
#include "platform/caps_lock.h"
#include "platform/replaceable.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>

namespace platform {

namespace {

Display* x11Display()
{
    const auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

class X11CapsLock final : public CapsLock {
public:
    [[nodiscard]] bool isOn() const override
    {
        Display* display = x11Display();
        unsigned state = 0;
        // Bit 0 of the core keyboard's indicator state decides the answer, and only when the query
        // succeeds.
        return display && XkbGetIndicatorState(display, XkbUseCoreKbd, &state) == Success && (state & 1u);
    }

    void turnOn() override
    {
        Display* display = x11Display();
        if (!display || isOn())
            return;
        // Locks the Lock modifier. XFlush sends the request now instead of leaving it in Xlib's
        // output buffer.
        XkbLockModifiers(display, XkbUseCoreKbd, LockMask, LockMask);
        XFlush(display);
    }
};

} // namespace

CapsLock& CapsLock::system()
{
    static X11CapsLock keyboard;
    return Replaceable<CapsLock>::current(keyboard);
}

void CapsLock::setSystem(CapsLock* replacement)
{
    Replaceable<CapsLock>::replace(replacement);
}

} // namespace platform
