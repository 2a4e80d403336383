#pragma once

#include "admin/company_database.h"
#include "printing/prepared_report.h"
#include "printing/report_export.h"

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

// One stored invoice laid out through the program's template, with its title
// ("Fatura A 000123"); nothing of the database is kept open.
struct PreparedInvoice {
    report::PreparedReport report;
    QString title;
};
[[nodiscard]] PreparedInvoice prepareStoredInvoice(const PrintOptions& options);

// A format as --format names it: the suffix of an export the preview offers.
[[nodiscard]] report::ExportFormat exportFormatNamed(const QString& name);

// Renders one stored invoice through the program's template, with no display.
// Returns the process exit code.
int runPrint(const PrintOptions& options);
