#pragma once

#include <QString>

class QWidget;

namespace fb {
class Value;
}

// The remembered login keeps its password in the OS secret store, not in Acilis.ini.
[[nodiscard]] QString rememberedPassword(const QString& company, const QString& user);
// False when there is no secret store to keep it in.
bool keepRememberedPassword(const QString& company, const QString& user, const QString& password);
void forgetRememberedPassword();
// Says, the first time only, that the password could not be remembered.
void tellOnceThatPasswordIsNotKept(const QString& programFolder, QWidget* parent);

// A user row that still holds its password as typed gets the hash in its place.
void rehashLegacyPassword(const fb::Value& userId, const QString& password);
