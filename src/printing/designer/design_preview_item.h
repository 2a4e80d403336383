#pragma once

#include "printing/prepared_report.h"

namespace designer {

// How an object looks while it is designed: texts show their expressions as written,
// a barcode whose data is an expression shows sample digits. Placed at the origin.
[[nodiscard]] report::PreparedItem designPreviewItem(const report::ReportObject& object);

} // namespace designer
