#pragma once

#include <QString>

#include <string>

// SIGTERM, SIGINT and SIGHUP end the tool at once, with the status 128 + signal, and take
// with them the files it was still making: nothing half-written is left behind. First thing
// in main, before any thread starts.
void endOnTerminationSignals();

// A file or folder being made; removed if a signal ends the tool before it goes out of scope.
class UnfinishedOutput {
public:
    explicit UnfinishedOutput(const QString& path);
    ~UnfinishedOutput();
    UnfinishedOutput(const UnfinishedOutput&) = delete;
    UnfinishedOutput& operator=(const UnfinishedOutput&) = delete;

private:
    std::string m_path;
};
