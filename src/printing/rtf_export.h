#pragma once

#include "printing/prepared_report.h"

#include <QString>

namespace report {

// One RTF document laid out like the printed pages: every text item is a text box at
// its place on the page, lines, boxes and frame borders are drawing shapes, and pictures
// and barcodes are PNG pictures. Page headers and footers are text boxes like the rest.
void exportRtf(const PreparedReport& report, const QString& path);

} // namespace report
