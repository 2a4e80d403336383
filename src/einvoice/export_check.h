#pragma once

#include "einvoice/invoice_content.h"

#include <QStringList>

namespace einvoice {

// What must be filled in or corrected before the invoice can be exported as the given
// profile, one Turkish sentence each; empty when nothing is missing.
[[nodiscard]] QStringList exportProblems(const InvoiceContent& invoice, Profile profile);

} // namespace einvoice
