#pragma once

#include <QString>

namespace fb {
class Database;
}

namespace data {

// The schema scripts built into the program.
QString registrySchema();
QString companySchema();

// Creates a new database file from a schema script; refuses to touch an existing file.
void createDatabase(fb::Database& database, const QString& schema);

// Brings a company database made by an earlier version up to the schema carried here. Each
// step is skipped where it is done already, so it runs whenever a company is opened.
void upgradeCompany(fb::Database& database);

} // namespace data
