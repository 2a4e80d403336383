#pragma once

#include <QString>

// The program from its login to its end, on the application already made: the login
// window, then the main window until it closes, with an orderly end on signals and at the
// desktop session's end. Returns the exit code.
int runProgram(const QString& programFolder);
