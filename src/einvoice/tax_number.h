#pragma once

#include <QString>

namespace einvoice {

// The number a buyer of an e-Arşiv invoice gets when none is known.
inline const QString kUnknownPersonNumber = QStringLiteral("11111111111");

// A Turkish tax number (VKN): ten digits, the last one the check digit of the nine before.
[[nodiscard]] bool isValidVkn(const QString& number);
// A Turkish identity number (TCKN): eleven digits, not starting with 0, the last two check digits.
[[nodiscard]] bool isValidTckn(const QString& number);
// A person is named by a TCKN, a firm by a VKN.
[[nodiscard]] inline bool isPersonNumber(const QString& number)
{
    return number.size() == 11;
}

} // namespace einvoice
