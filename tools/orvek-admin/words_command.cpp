/*
 * Prints an amount in Turkish words for one of three forms. Both arguments are parsed and every
 * error is printed before any result; exit code 2 means bad input, 1 means amountInWords threw,
 * and 0 means success.
 */
#include "words_command.h"

#include "console.h"

#include "core/amount_in_words.h"

namespace {

// Read as every window reads a typed amount: "1.234" is 1234, "1.234,56" is 1234,56.
std::optional<core::Decimal> parsedAmount(const QString& text)
{
    try {
        const std::optional<core::Decimal> number = core::Decimal::parse(text);
        // Empty text comes back as no value rather than an exception; malformed text throws
        // DecimalError, which the catch below reports.
        if (!number)
            err() << "Tutar boş." << Qt::endl;
        return number;
    } catch (const core::DecimalError& e) {
        err() << "Geçersiz tutar \"" << text << "\": " << e.message() << Qt::endl;
        return std::nullopt;
    }
}

std::optional<int> parsedForm(const QString& text)
{
    bool ok = false;
    const int form = text.toInt(&ok);
    // Only 0, 1 and 2 pass; "3", "-1" or "x" print the same message.
    if (ok && form >= 0 && form <= 2)
        return form;
    err() << "Geçersiz biçim \"" << text << "\": 0 (tam), 1 (lira) ya da 2 (kuruş) olmalı." << Qt::endl;
    return std::nullopt;
}

} // namespace

int runWords(const QString& amount, const QString& form)
{
    const std::optional<core::Decimal> value = parsedAmount(amount);
    // The form is parsed even when the amount failed, so a single run reports both bad arguments.
    const std::optional<int> selector = parsedForm(form);
    if (!value || !selector)
        return 2;
    try {
        out() << core::amountInWords(*selector, *value) << Qt::endl;
        return 0;
    } catch (const core::AmountConversionError& e) {
        err() << QString::fromUtf8(e.what()) << Qt::endl;
        return 1;
    }
}
