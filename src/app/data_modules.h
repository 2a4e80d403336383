#pragma once

#include <QString>

// Creates the company registry module and the invoice module, owned by the
// application, with the database login read from the database settings file.
void createDataModules(const QString& programFolder);
