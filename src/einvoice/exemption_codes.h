#pragma once

#include <QString>

namespace einvoice {

// The reason code a line without VAT gives when the user has chosen none.
inline const QString kDefaultExemptionCode = QStringLiteral("351");

// The exemption reason codes of the revenue administration's list that a sales invoice
// may give for VAT, with their texts.
[[nodiscard]] bool isKnownExemptionCode(const QString& code);
// An exemption proper (not 351) makes the invoice one of type ISTISNA.
[[nodiscard]] bool isExemptionProper(const QString& code);
[[nodiscard]] QString exemptionReason(const QString& code);
// The code in force: the one chosen in the fixed definitions, else the default.
[[nodiscard]] QString effectiveExemptionCode(const QString& chosen);

} // namespace einvoice
