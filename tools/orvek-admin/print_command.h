#pragma once

#include "admin/company_database.h"

#include <QString>

#include <optional>

struct PrintOptions {
    QString company;
    // The invoice by its key, or by its number (EVRAK_NO) and, where numbers repeat
    // across series, its series.
    std::optional<qint64> invoiceId;
    QString number;
    std::optional<QString> series;
    QString format;
    QString output;
    QString programFolder;
    admin::DatabaseLogin login;
};

// Renders one stored invoice through the program's template, with no display.
// Returns the process exit code.
int runPrint(const PrintOptions& options);
