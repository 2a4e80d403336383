#include "words_command.h"

#include "console.h"

#include "core/amount_in_words.h"
#include "core/display_format.h"

#include <cmath>

namespace {

// Read as every window reads a typed amount: "1.234" is 1234, "1.234,56" is 1234,56.
std::optional<double> parsedAmount(const QString& text)
{
    try {
        const std::optional<core::ScaledNumber> number = core::DisplayFormat::parseNumber(text);
        if (!number) {
            err() << "Tutar boş." << Qt::endl;
            return std::nullopt;
        }
        return double(number->units) / std::pow(10.0, number->scale);
    } catch (const core::NumberFormatError& e) {
        err() << "Geçersiz tutar \"" << text << "\": " << e.message() << Qt::endl;
        return std::nullopt;
    }
}

std::optional<int> parsedForm(const QString& text)
{
    bool ok = false;
    const int form = text.toInt(&ok);
    if (ok && form >= 0 && form <= 2)
        return form;
    err() << "Geçersiz biçim \"" << text << "\": 0 (tam), 1 (lira) ya da 2 (kuruş) olmalı." << Qt::endl;
    return std::nullopt;
}

} // namespace

int runWords(const QString& amount, const QString& form)
{
    const std::optional<double> value = parsedAmount(amount);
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
