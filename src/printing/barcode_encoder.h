#pragma once

#include "printing/barcode_shape.h"
#include "printing/report_template.h"

namespace report {

// Raises ReportError with the encoder's reason when the data does not fit the symbology
// (Code 128 carries ISO 8859-1 only, EAN digits only).
[[nodiscard]] BarcodeShape encodeBarcode(BarcodeType type, const QString& data, bool showText);

} // namespace report
