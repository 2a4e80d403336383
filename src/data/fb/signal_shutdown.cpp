#include "data/fb/signal_shutdown.h"

#include <ibase.h>

namespace fb {

namespace {

// Runs on the engine's own shutdown thread; a non-zero answer cancels the shutdown.
int refuseSignalReason(const int reason, const int, void*)
{
    return reason == fb_shutrsn_signal ? 1 : 0;
}

} // namespace

void refuseShutdownOnSignal()
{
    static const bool registered = [] {
        ISC_STATUS_ARRAY status{};
        return fb_shutdown_callback(status, refuseSignalReason, fb_shut_confirmation, nullptr) == 0;
    }();
    (void)registered;
}

} // namespace fb
