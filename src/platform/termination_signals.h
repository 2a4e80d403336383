#pragma once

namespace platform {

// SIGTERM, SIGINT and SIGHUP, taken out of signal context: the handler only writes the
// signal's number into a pipe, and the program reads it where it may do real work.
class TerminationSignals {
public:
    // Installs the handlers. Safe to call again: the database engine puts its own handlers
    // in place when it first opens a database, and ours must win over them.
    static void install();
    // The reading end of the pipe; it becomes readable when a signal has arrived.
    [[nodiscard]] static int readDescriptor();
    // The next signal received, waiting for one when none is pending.
    [[nodiscard]] static int take();
    // The exit status of a process that ends because of the signal.
    [[nodiscard]] static int exitStatus(int signal) { return 128 + signal; }
};

} // namespace platform
