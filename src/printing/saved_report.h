#pragma once

#include "printing/prepared_report.h"

#include <QString>

namespace report {

// Prepared pages kept in a file of the program's own (.ofr) and opened again later,
// page for page, without the template or any database. Both raise ReportError.
void saveReport(const PreparedReport& report, const QString& path);
[[nodiscard]] PreparedReport openSavedReport(const QString& path);

} // namespace report
