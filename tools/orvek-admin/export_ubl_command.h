#pragma once

#include "admin/company_database.h"
#include "einvoice/invoice_content.h"

#include <QString>

#include <optional>

struct ExportUblOptions {
    QString dataFolder;
    QString company;
    QString number;
    std::optional<QString> series;
    einvoice::Profile profile = einvoice::Profile::EArchive;
    QString output;
    admin::DatabaseLogin login;
};

// The profile named on the command line: earsiv, efatura (the basic scenario) or ticari.
[[nodiscard]] std::optional<einvoice::Profile> profileNamed(const QString& name);

// Writes one stored invoice as a UBL-TR document. Returns the process exit code.
int runExportUbl(const ExportUblOptions& options);
