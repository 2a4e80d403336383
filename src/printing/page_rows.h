#pragma once

#include "printing/prepared_report.h"

#include <vector>

namespace report {

// The text items of a page gathered into visual rows, top to bottom, each row left to
// right: items whose tops lie within a millimetre belong to one row.
using TextRow = std::vector<const TextItem*>;
[[nodiscard]] std::vector<TextRow> textRows(const PreparedPage& page);

} // namespace report
