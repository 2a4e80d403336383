#pragma once

#include "import/sheet.h"

namespace import {

// The first worksheet of a binary Excel workbook (BIFF, .xls).
[[nodiscard]] Sheet readXls(const QString& path);

} // namespace import
