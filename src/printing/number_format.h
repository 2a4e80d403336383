#pragma once

#include "core/decimal.h"

#include <QString>

namespace report {

// A display pattern for numbers in the notation templates use: "," asks for thousands
// grouping, "." starts the decimals, "0" is a digit always shown, "#" one shown when
// not zero. Only the placeholders are the pattern: text around them, and quoted text,
// is kept (",0.00 TL.", "No. 0"), as the screen formats read it. Printed with Turkish
// separators: ",0.00" shows 1234.5 as "1.234,50". A pattern without digit placeholders
// shows every decimal the value has and no grouping, after its text.
class NumberFormat {
public:
    NumberFormat() = default;
    static NumberFormat parse(const QString& pattern);

    [[nodiscard]] QString format(const core::Decimal& number) const;
    // The same pattern as a spreadsheet number format code.
    [[nodiscard]] QString spreadsheetCode() const;

private:
    QString m_prefix;
    QString m_suffix;
    bool m_general = true;
    bool m_grouping = false;
    int m_minDecimals = 0;
    int m_maxDecimals = 0;
};

} // namespace report
