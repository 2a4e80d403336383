#include "platform/shell.h"
#include "platform/replaceable.h"
#include "platform/termination_signals.h"

#include <QDesktopServices>

namespace platform {

namespace {

class DesktopShell final : public Shell {
public:
    bool open(const QUrl& url) override
    {
        // The browser or mail program started here must end on SIGTERM like any other.
        const TerminationSignals::Released forTheChild;
        return QDesktopServices::openUrl(url);
    }
};

} // namespace

Shell& Shell::system()
{
    static DesktopShell shell;
    return Replaceable<Shell>::current(shell);
}

void Shell::setSystem(Shell* replacement)
{
    Replaceable<Shell>::replace(replacement);
}

} // namespace platform
