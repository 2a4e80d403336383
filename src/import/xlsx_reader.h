#pragma once

#include "import/sheet.h"

namespace import {

class ZipArchive;

// The first worksheet, in the workbook's own order, of an Office Open XML workbook.
[[nodiscard]] Sheet readXlsx(const ZipArchive& archive);

// "B12" as row 12, column 2; {0, 0} when it is no cell reference.
[[nodiscard]] std::pair<int, int> cellReference(QStringView reference);

} // namespace import
