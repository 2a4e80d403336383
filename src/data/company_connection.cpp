/*
 * Tries each spelling of the company file that DataPaths offers for DATA_YOL, in order, and keeps
 * the first connection that opens; only the first failure is kept for reporting.
 */
#include "data/company_connection.h"

#include "core/data_paths.h"
#include "data/fb/database.h"
#include "data/fb/error.h"

#include <optional>

namespace data {

void connectCompanyDatabase(fb::Database& database, const core::DataPaths& paths, const QString& dataYol)
{
    const QStringList candidates = paths.companyDatabaseCandidates(dataYol);
    std::optional<fb::Error> firstError;
    for (const QString& candidate : candidates) {
        database.setFileName(candidate);
        try {
            database.connect();
            return;
        } catch (const fb::Error& e) {
            if (!firstError)
                firstError = e;
        }
    }
    // When every spelling fails, the database is left naming the first candidate, so later
    // messages show that path rather than the last one tried.
    database.setFileName(candidates.first());
    throw *firstError;
}

} // namespace data
