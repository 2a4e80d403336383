/*
 * Builds the invoice template's variable lookup: only amountInWordsVariable answers, with
 * grandTotal() in words; other names give std::nullopt.
 */
#include "printing/invoice_variables.h"

#include "core/amount_in_words.h"
#include "printing/ascii_names.h"

namespace report {

VariableProvider invoiceVariables(std::function<core::Decimal()> grandTotal)
{
    return [grandTotal = std::move(grandTotal)](const QString& name) -> std::optional<ReportValue> {
        if (!sameName(name, amountInWordsVariable))
            return std::nullopt;
        return ReportValue::text(core::amountInWords(core::AmountFormFull, grandTotal()));
    };
}

} // namespace report
