#pragma once

#include "printing/report_value.h"

#include <QString>

namespace report {

// A display pattern for numbers in the notation templates use: "," asks for thousands
// grouping, "." starts the decimals, "0" is a digit always shown, "#" one shown when
// not zero; text around the pattern is kept ("0.00 TL"). Printed with Turkish
// separators: ",0.00" shows 1234.5 as "1.234,50". An empty pattern shows every
// decimal the value has and no grouping.
class NumberFormat {
public:
    NumberFormat() = default;
    static NumberFormat parse(const QString& pattern);

    [[nodiscard]] QString format(const ReportNumber& number) const;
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
