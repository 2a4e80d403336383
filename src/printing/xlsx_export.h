#pragma once

#include "printing/prepared_report.h"

#include <QString>

namespace report {

// One worksheet laid out like the pages: the edges of the text items make the columns
// and rows, an item spanning several cells is merged, numbers stay numbers with their
// display format, and every page starts after a page break.
void exportXlsx(const PreparedReport& report, const QString& path);

} // namespace report
