#pragma once

namespace report {

// Templates measure in millimetres; devices and file formats count per inch.
inline constexpr double mmPerInch = 25.4;

} // namespace report
