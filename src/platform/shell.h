#pragma once

#include <QUrl>

namespace platform {

// Hands a web or mail link to the desktop, as the login window's link labels do.
class Shell {
public:
    virtual ~Shell() = default;
    virtual bool open(const QUrl& url) = 0;

    static Shell& system();
    static void setSystem(Shell* replacement);
};

} // namespace platform
