#pragma once

#include <QString>

namespace fb {
class Dataset;
}

namespace admin {

// What the user list and the password row show for a stored password: the same few marks
// for every one, so that neither the hash nor the password's length shows.
[[nodiscard]] QString passwordMarks();

// Puts the Argon2id hash of `password` into the current user record's SIFRE.
void setUserPassword(fb::Dataset& users, const QString& password);

} // namespace admin
