#pragma once

#include "import/sheet.h"

namespace import {

// A comma-, semicolon- or tab-separated text file as one worksheet: UTF-8 with or
// without a byte order mark, otherwise Windows Turkish (cp1254).
[[nodiscard]] Sheet readCsv(const QString& path);

// The same for text already read.
[[nodiscard]] Sheet parseCsv(const QString& text);

} // namespace import
