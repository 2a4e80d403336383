#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

// What a command-line tool prints for the file under test; empty when the tool is missing,
// which the tests take as a failure: install-deps.sh installs every tool they use.
inline QString toolOutput(const QString& tool, const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return {};
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}
