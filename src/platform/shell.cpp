#include "platform/shell.h"
#include "platform/replaceable.h"

#include <QDesktopServices>

namespace platform {

namespace {

class DesktopShell final : public Shell {
public:
    bool open(const QUrl& url) override { return QDesktopServices::openUrl(url); }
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
