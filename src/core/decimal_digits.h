#pragma once

#include <QString>

namespace core {

// The digits of a magnitude as text, so rounding and padding never overflow:
// value = digits / 10^scale.
struct DecimalDigits {
    QString digits;
    int scale = 0;

    [[nodiscard]] QString whole() const { return digits.left(digits.size() - scale); }
    [[nodiscard]] QString fraction() const { return digits.right(scale); }
};

// Rounded half away from zero to `decimals`, padded with zeros when it has fewer, and
// with at least one whole digit.
[[nodiscard]] DecimalDigits rounded(DecimalDigits value, int decimals);
// Whole digits with the Turkish thousands separator: "1234567" as "1.234.567".
[[nodiscard]] QString groupedThousands(const QString& whole);

} // namespace core
