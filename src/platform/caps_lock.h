#pragma once

namespace platform {

// The keyboard's Caps Lock. Turkish entry in this program is upper case, so the main
// window switches it on; where there is no such keyboard (offscreen, Wayland) nothing happens.
class CapsLock {
public:
    virtual ~CapsLock() = default;
    [[nodiscard]] virtual bool isOn() const = 0;
    virtual void turnOn() = 0;

    // The keyboard of this session, or one that does nothing.
    static CapsLock& system();
    // Tests put a fake in its place.
    static void setSystem(CapsLock* replacement);
};

} // namespace platform
