#pragma once

#include "admin/company_database.h"

#include <QString>

// The login the tool uses for the databases. The user is --db-user, else the one in the
// settings file beside the program, else SYSDBA; the password is ORVEK_DB_PASSWORD (a
// password on the command line would show in every process list), else the settings
// file's, else the value a new settings file starts with. The embedded engine takes any
// password; a server checks it.
[[nodiscard]] admin::DatabaseLogin databaseLogin(const QString& userOption, const QString& programFolder);
