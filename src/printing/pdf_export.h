#pragma once

#include "printing/prepared_report.h"

#include <QString>

namespace report {

// Text stays text in the PDF, so it can be searched and copied.
void exportPdf(const PreparedReport& report, const QString& path);

} // namespace report
