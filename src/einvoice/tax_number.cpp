/*
 * Checks the digits of Turkish tax numbers and identity numbers by plain arithmetic on the string.
 */
#include "einvoice/tax_number.h"

#include <algorithm>

namespace einvoice {

namespace {

bool allDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

int digit(const QString& text, int at)
{
    // Only valid for positions that the length test and allDigits have already checked.
    return text[at].unicode() - u'0';
}

} // namespace

bool isValidVkn(const QString& number)
{
    if (number.size() != 10 || !allDigits(number))
        return false;
    int sum = 0;
    for (int i = 0; i < 9; ++i) {
        const int shifted = (digit(number, i) + 9 - i) % 10;
        // Worked example: digit 0 at i=0 gives shifted 9, and 9<<9 = 4608, which is 0 mod 9, so
        // the next step turns it into 9.
        int weighted = (shifted << (9 - i)) % 9;
        if (shifted != 0 && weighted == 0)
            weighted = 9;
        sum += weighted;
    }
    return (10 - sum % 10) % 10 == digit(number, 9);
}

bool isValidTckn(const QString& number)
{
    if (number.size() != 11 || !allDigits(number) || number[0] == u'0')
        return false;
    int odd = 0;
    int even = 0;
    for (int i = 0; i < 9; ++i)
        (i % 2 == 0 ? odd : even) += digit(number, i);
    // Adding 10 keeps the remainder non-negative: odd 1 and even 20 give -13, and -13 % 10 = -3,
    // which becomes 7.
    const int tenth = ((odd * 7 - even) % 10 + 10) % 10;
    const int eleventh = (odd + even + tenth) % 10;
    return digit(number, 9) == tenth && digit(number, 10) == eleventh;
}

} // namespace einvoice
