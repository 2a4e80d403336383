#pragma once

namespace platform {

// SIGTERM, SIGINT and SIGHUP, taken without any signal handler: they are held back in
// every thread and one thread of our own waits for them. A handler would interrupt the
// thread it runs on, and the embedded database engine, which takes SIGTERM and SIGINT
// for itself when it first opens a database, does not survive either well.
class TerminationSignals {
public:
    // First thing in main, before any other thread starts: threads inherit the mask.
    static void holdBack();
    // The next signal, waiting for one; for a program without an event loop.
    [[nodiscard]] static int await();
    // For an event loop: a thread writes each signal's number into a pipe whose reading
    // end becomes readable, and take() reads it.
    [[nodiscard]] static int readDescriptor();
    [[nodiscard]] static int take();

    // A child process inherits the mask: one started while this lives may be ended as usual.
    class Released {
    public:
        Released();
        ~Released();
        Released(const Released&) = delete;
        Released& operator=(const Released&) = delete;
    };

    // The exit status of a process that ends because of the signal.
    [[nodiscard]] static int exitStatus(int signal) { return 128 + signal; }
};

} // namespace platform
