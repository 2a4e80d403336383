#pragma once

#include "admin/company_database.h"

#include <QString>

struct InitOptions {
    QString dataFolder;
    QString companyCode;
    QString companyTitle;
    QString userName;
    QString programFolder;
    admin::DatabaseLogin login;
    bool demo = false;
};

// Makes a data folder ready for a first login: the registry, the blank company
// database, a first company with its own database, a first user and the database
// settings file beside the program. Returns the process exit code.
int runInit(const InitOptions& options);

// Writes the database settings file beside the program when it is missing.
int runSettings(const InitOptions& options);
