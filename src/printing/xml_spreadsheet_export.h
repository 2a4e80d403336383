#pragma once

#include "printing/prepared_report.h"

#include <QString>

namespace report {

// The office XML spreadsheet (2003) in one file: the same worksheet as the workbook
// export, with the same cells, merges, number formats and page breaks.
void exportXmlSpreadsheet(const PreparedReport& report, const QString& path);

} // namespace report
