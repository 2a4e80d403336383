#pragma once

#include <QString>

namespace core {

// User passwords are kept as Argon2id hash strings, never as typed.
[[nodiscard]] QString hashPassword(const QString& password);
[[nodiscard]] bool verifyPassword(const QString& hash, const QString& password);
// Tells a stored hash from a legacy row that still holds the password as typed.
[[nodiscard]] bool isPasswordHash(const QString& stored);
// A random password for a first user, easy to read aloud (no 0/O, 1/l/I).
[[nodiscard]] QString generatePassword(int length = 12);

} // namespace core
