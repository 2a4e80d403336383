#pragma once

#include <QString>

// Answers every message box at once, as a user pressing OK or Yes would.
void answerMessagesAtOnce();

// Logs in to the bench company of the program folder through the login window, as a user
// does, and waits for the main window's first paint; returns the milliseconds from the
// login command to that paint.
double logInToMainWindow(const QString& programFolder);
