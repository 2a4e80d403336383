#pragma once

#include <QString>

struct PrintOptions {
    QString company;
    qint64 invoiceId = 0;
    QString format;
    QString output;
    QString programFolder;
};

// Renders one stored invoice through the program's template, with no display.
// Returns the process exit code.
int runPrint(const PrintOptions& options);
