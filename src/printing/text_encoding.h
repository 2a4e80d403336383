/*
 * The byte encodings an export can use, and their converter.
 */
#pragma once

#include <QByteArray>
#include <QString>

namespace report {

enum class TextEncoding { Windows1254, Utf8 };

[[nodiscard]] QByteArray encodeText(const QString& text, TextEncoding encoding);

} // namespace report
