#pragma once

#include <QCommandLineParser>
#include <QList>
#include <QStringList>

// Reads a command's arguments against its options and, when they do not fit, says why in
// Turkish on the terminal. `positionals` is how many plain arguments the command takes.
[[nodiscard]] bool parseArguments(QCommandLineParser& parser, const QList<QCommandLineOption>& options,
                                  const QStringList& arguments, qsizetype positionals = 0);
