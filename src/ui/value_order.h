#pragma once

#include "data/fb/value.h"

namespace ui {

// How the grids order values, for sorting and for the filter lists: nulls first, numbers
// by value, dates and times in time, anything else as Turkish sorts its text.
// Negative, zero or positive, as a before, with or after b.
[[nodiscard]] int compareValues(const fb::Value& a, const fb::Value& b);

} // namespace ui
