#pragma once

#include <QStringView>

#include <array>

namespace ui {

using NumberBuffer = std::array<char16_t, 48>;

// `units` at `scale` decimals written as a number column shows it by default, in
// thousands and with all its decimals ("-1.234,56"), without building a QString: the
// filters write a million of them on a keystroke. The text lies in `buffer`.
[[nodiscard]] QStringView groupedNumber(qint64 units, int scale, NumberBuffer& buffer);
// A whole number as digits alone, as QString::number writes it.
[[nodiscard]] QStringView plainNumber(qint64 value, NumberBuffer& buffer);

} // namespace ui
