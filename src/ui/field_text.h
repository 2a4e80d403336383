#pragma once

#include "core/display_format.h"
#include "data/fb/column.h"
#include "data/fb/value.h"

namespace ui {

[[nodiscard]] bool isNumeric(const fb::Column& column);

// The most characters a text column holds, 0 for a column without such a limit.
[[nodiscard]] int maxTextLength(const fb::Column& column);

// A cell's maxTextLength() in a model of dataset rows.
constexpr int MaxTextLengthRole = Qt::UserRole + 1;

// A field value as the controls show it; an empty format stands for the column's own.
[[nodiscard]] QString displayText(const fb::Column& column, const fb::Value& value,
                                  const core::DisplayFormat& format = {});

// The value of text typed into a field. Numbers are read in Turkish form, refused when
// they hold more significant decimals than the column or are too big for it, and
// rounded to `decimals` when that is not negative; blank text is null; dates and times
// are left as text for the dataset to read. Throws core::DecimalError.
[[nodiscard]] fb::Value valueFromText(const fb::Column& column, const QString& text, int decimals = -1);

} // namespace ui
