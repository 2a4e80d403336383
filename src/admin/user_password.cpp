/*
 * Gives the fixed mask shown for every stored password, and puts a password's hash into the
 * current user record, editing it first if needed.
 */
#include "admin/user_password.h"

#include "core/password_hash.h"
#include "data/fb/dataset.h"

namespace admin {

QString passwordMarks()
{
    constexpr int kMarks = 8;
    return QString(kMarks, QChar(0x25CF));
}

void setUserPassword(fb::Dataset& users, const QString& password)
{
    if (!users.isEditing())
        users.edit();
    users.fieldByName(QStringLiteral("SIFRE")).setString(core::hashPassword(password));
}

} // namespace admin
