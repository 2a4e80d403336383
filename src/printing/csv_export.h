#pragma once

#include "printing/prepared_report.h"
#include "printing/text_encoding.h"

#include <QString>

namespace report {

// One record per printed row, fields separated by ";", quoted only where needed,
// in the Windows Turkish code page unless told otherwise.
[[nodiscard]] QString reportToCsv(const PreparedReport& report);
void exportCsv(const PreparedReport& report, const QString& path, TextEncoding encoding = TextEncoding::Windows1254);

} // namespace report
