#pragma once

#include <QString>

namespace core {
class DataPaths;
}
namespace fb {
class Database;
}

namespace data {

// Connects the database to the company file DATA_YOL names, whatever the case of its
// extension; when no spelling opens, the first one's error is thrown.
void connectCompanyDatabase(fb::Database& database, const core::DataPaths& paths, const QString& dataYol);

} // namespace data
