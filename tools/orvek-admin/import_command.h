#pragma once

#include "import/service_item_import.h"

#include "admin/company_database.h"

#include <QString>

struct ImportOptions {
    QString dataFolder;
    QString company;
    QString file;
    QString programFolder;
    admin::DatabaseLogin login;
    import::ImportSettings settings;
};

// Imports service items from a spreadsheet into a company, as the window does, but
// all or nothing: it commits only when every row of the range was stored.
int runImport(const ImportOptions& options);
