#pragma once

#include <QJsonObject>
#include <QStringList>

// Type a new quantity into a line of a 50-line invoice until the totals panel shows
// the new grand total.
QJsonObject benchRecalcCycleUi(int rounds);

// Start-up to the login window and login to the main window, each run in a fresh
// process so the engine and Qt start cold, as they do for a user.
QJsonObject benchStartupAndLogin(const QString& benchProgram, int runs);

// The child side of benchStartupAndLogin: prints "login" when the login window is
// shown and "main <ms>" when the main window is.
int runStartupChild(const QString& programFolder);
