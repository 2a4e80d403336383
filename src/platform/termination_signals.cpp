/*
 * Keeps SIGTERM, SIGINT and SIGHUP blocked and receives them synchronously through sigwait. For
 * programs with an event loop, forwardingPipe creates, on first use, a close-on-exec pipe and one
 * detached thread. That thread waits in await and writes each signal number into the pipe as one
 * byte, which take reads back. Released unblocks the three signals in the calling thread for as
 * long as it lives.
 */
#include "platform/termination_signals.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::array kSignals{SIGTERM, SIGINT, SIGHUP};

sigset_t terminationSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kSignals)
        sigaddset(&set, signal);
    return set;
}

// The reading and writing ends, made once with the forwarding thread that writes into it.
const std::array<int, 2>& forwardingPipe()
{
    static const std::array<int, 2> ends = [] {
        std::array<int, 2> pipe{-1, -1};
        ::pipe2(pipe.data(), O_CLOEXEC);
        // The new thread inherits its creator's mask. holdBack must therefore already have run, or
        // the signals could reach a thread not waiting for them.
        std::thread([writeEnd = pipe[1]] {
            for (;;) {
                // Each of the three signal numbers fits in one byte.
                const auto byte = static_cast<unsigned char>(TerminationSignals::await());
                [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
            }
        }).detach();
        return pipe;
    }();
    return ends;
}

} // namespace

void TerminationSignals::holdBack()
{
    const sigset_t set = terminationSet();
    ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

int TerminationSignals::await()
{
    const sigset_t set = terminationSet();
    int signal = SIGTERM;
    // Retries until sigwait succeeds; sigwait reports failure through its return value, not
    // through errno.
    while (::sigwait(&set, &signal) != 0) {}
    return signal;
}

int TerminationSignals::readDescriptor()
{
    return forwardingPipe()[0];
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

TerminationSignals::Released::Released()
{
    const sigset_t set = terminationSet();
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

TerminationSignals::Released::~Released()
{
    // Blocks all three signals again, whether or not they were blocked when the Released was made.
    holdBack();
}

} // namespace platform
