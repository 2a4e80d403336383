#pragma once

#include <QString>

namespace core {

// The reversible scrambling of the remembered password in Acilis.ini: the cp1254 bytes cut
// into 6-bit groups over a Base64-like alphabet of its own, without padding. Not encryption.
[[nodiscard]] QString encodePassword(const QString& password);
// Stops quietly at the first character outside the alphabet; leftover bits are dropped.
[[nodiscard]] QString decodePassword(const QString& encoded);

} // namespace core
