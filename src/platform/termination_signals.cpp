#include "platform/termination_signals.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::array kSignals{SIGTERM, SIGINT, SIGHUP};

std::array<int, 2> g_pipe{-1, -1};

// Runs in signal context: write(2) is all it may do.
void onSignal(int signal)
{
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = savedErrno;
}

void openPipe()
{
    if (g_pipe[0] >= 0)
        return;
    if (::pipe2(g_pipe.data(), O_CLOEXEC) != 0)
        return;
    // A full pipe already tells that a signal is pending; the handler must never block.
    ::fcntl(g_pipe[1], F_SETFL, O_NONBLOCK);
}

} // namespace

void TerminationSignals::install()
{
    openPipe();
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler != onSignal)
            ::sigaction(signal, &action, nullptr);
    }
}

int TerminationSignals::readDescriptor()
{
    openPipe();
    return g_pipe[0];
}

int TerminationSignals::take()
{
    unsigned char byte = 0;
    ssize_t got = 0;
    do {
        got = ::read(readDescriptor(), &byte, 1);
    } while (got < 0 && errno == EINTR);
    return got == 1 ? int(byte) : SIGTERM;
}

} // namespace platform
