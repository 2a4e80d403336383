#include "platform/shell.h"

#include <QDesktopServices>

namespace platform {

namespace {

class DesktopShell final : public Shell {
public:
    bool open(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

Shell* g_replacement = nullptr;

} // namespace

Shell& Shell::system()
{
    static DesktopShell shell;
    return g_replacement ? *g_replacement : shell;
}

void Shell::setSystem(Shell* replacement)
{
    g_replacement = replacement;
}

} // namespace platform
