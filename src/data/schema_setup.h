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

// Brings a company database made by an earlier version up to the schema carried here, step
// by step: each step is one transaction that also raises the version kept in the database,
// so a database already upgraded is only read, and a step that fails leaves the database
// as it was and raises an fb::Error with a Turkish message. Runs whenever a company is opened.
void upgradeCompany(fb::Database& database);
// The version a company database holds (0 for one made before versions were kept) and the
// version this program's schema has.
[[nodiscard]] int companySchemaVersion(fb::Database& database);
[[nodiscard]] int latestCompanySchemaVersion();

} // namespace data
