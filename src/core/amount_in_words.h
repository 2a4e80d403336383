#pragma once

#include "core/decimal.h"

#include <QString>

#include <stdexcept>

namespace core {

// Selectors of the three printed forms; any other value yields empty text.
inline constexpr int AmountFormFull = 0;  // "<lira>.TL / <kuruş>.Kr "
inline constexpr int AmountFormLira = 1;  // "<lira>.TL "
inline constexpr int AmountFormKurus = 2; // "<kuruş>.Kr "

// Raised for amounts outside the words' range: magnitudes of 10^15 or more, and non-zero
// magnitudes below 0.0001.
class AmountConversionError : public std::runtime_error {
public:
    explicit AmountConversionError(const QString& decimalText);
};

// Spells an amount in upper-case Turkish lira and kuruş words, run together,
// as printed on invoices: 1234.5 in the full form is "BİNİKİYÜZOTUZDÖRT.TL / ELLİ.Kr ".
// The amount is taken exactly as stored; kuruş are cut after two decimals, never rounded.
QString amountInWords(int form, const Decimal& amount);

} // namespace core
