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

} // namespace data
