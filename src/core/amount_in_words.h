#pragma once

#include <QString>

#include <stdexcept>

namespace core {

// Selectors of the three printed forms; any other value yields empty text.
inline constexpr int AmountFormFull = 0;   // "<lira>.TL / <kuruş>.Kr "
inline constexpr int AmountFormLira = 1;   // "<lira>.TL "
inline constexpr int AmountFormKurus = 2;  // "<kuruş>.Kr "

// Raised for amounts that only an exponent notation could write: magnitudes
// that round to 10^15 or more at 15 significant digits, non-zero magnitudes
// below 0.0001, and NaN or infinity.
class AmountConversionError : public std::runtime_error {
public:
    explicit AmountConversionError(const QString &decimalText);
};

// Spells an amount in upper-case Turkish lira and kuruş words, run together,
// as printed on invoices: 1234.5 in the full form is "BİNİKİYÜZOTUZDÖRT.TL / ELLİ.Kr ".
QString amountInWords(int form, double amount);

}  // namespace core
