#pragma once

#include "printing/prepared_report.h"

#include <QString>

namespace report {

// Pages of fixed width, each item at its printed position: text as HTML text, lines,
// frames, pictures and barcodes as SVG drawn under it.
[[nodiscard]] QString reportToHtml(const PreparedReport& report);
void exportHtml(const PreparedReport& report, const QString& path);

} // namespace report
