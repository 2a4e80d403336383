#pragma once

#include <QString>

#include <functional>

// A set-up step that cannot go on, with the reason for the terminal.
struct CommandFailure {
    QString message;
};

// Runs a command and turns every failure it may meet (its own, the database's, the
// file system's, the report engine's) into a message and exit code 1.
int runCommand(const std::function<void()>& command);
