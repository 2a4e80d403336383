/*
 * Compares names by folding only A to Z into a to z. "Fr_Rapor" therefore matches "FR_RAPOR", but
 * İ and ı match only themselves.
 */
#include "printing/ascii_names.h"

namespace report {

namespace {

char16_t asciiLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
}

} // namespace

bool sameName(QStringView a, QStringView b)
{
    // Names of different length in UTF-16 units never match.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i].unicode()) != asciiLower(b[i].unicode()))
            return false;
    }
    return true;
}

} // namespace report
