#pragma once

#include <QString>

namespace core {

// User passwords are kept as Argon2id hash strings, never as typed.
[[nodiscard]] QString hashPassword(const QString& password);
[[nodiscard]] bool verifyPassword(const QString& hash, const QString& password);
// Tells a stored hash from a legacy row that still holds the password as typed.
[[nodiscard]] bool isPasswordHash(const QString& stored);
// A random password for a first user: lower-case letters and digits, easy to read aloud
// (no 0/o, 1/l). Sixteen of its 32 signs carry 80 bits, beyond guessing even unhashed.
[[nodiscard]] QString generatePassword(int length = 16);

} // namespace core
