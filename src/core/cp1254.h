#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace core {

// Settings files and database strings are single-byte Turkish (Windows code page 1254).
// A character without a cp1254 byte is written as 0x1A: check with canEncodeCp1254 first.
[[nodiscard]] QByteArray toCp1254(const QString& text);
[[nodiscard]] QString fromCp1254(const QByteArray& bytes);

[[nodiscard]] bool canEncodeCp1254(const QString& text);
// The first character (a whole surrogate pair, if need be) that has no cp1254 byte,
// so that a message can name it; nullopt when the whole text can be encoded.
[[nodiscard]] std::optional<QString> firstNonCp1254Character(const QString& text);

} // namespace core
