#pragma once

#include <QIODevice>

namespace core {

// How a QSaveFile is opened for a write that must land whole or not at all. Unbuffered, a write
// cut short by a full disk shows in the count write() returns; buffered, the shortfall goes
// unnoticed and commit() puts the truncated file in place of the old one.
inline constexpr QIODevice::OpenMode wholeFileWrite = QIODevice::WriteOnly | QIODevice::Unbuffered;

} // namespace core
