#pragma once

#include "core/decimal.h"
#include "printing/variable_provider.h"

#include <functional>

namespace report {

inline const QString amountInWordsVariable = QStringLiteral("Fatura_Yazi");

// The one variable the invoice template may ask for: Fatura_Yazi, the grand total in
// words, named in any ASCII letter case and computed afresh at every request from the
// total the header shows at that moment.
[[nodiscard]] VariableProvider invoiceVariables(std::function<core::Decimal()> grandTotal);

} // namespace report
