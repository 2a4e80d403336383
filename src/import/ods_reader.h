#pragma once

#include "import/sheet.h"

namespace import {

class ZipArchive;

// The first table of an OpenDocument spreadsheet, repeated rows and columns written out.
[[nodiscard]] Sheet readOds(const ZipArchive& archive);

} // namespace import
