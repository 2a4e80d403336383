#pragma once

#include <QString>

// Creates the company registry module, the invoice module and the report module,
// owned by the application, with the database login read from the database settings file.
void createDataModules(const QString& programFolder);
