#pragma once

#include "printing/report_template.h"

#include <QString>
#include <QStringList>

namespace report {

// With no usable font Qt prints pages without their text and says nothing, so check
// before printing. A family with an installed metric twin (Arial and Liberation Sans)
// counts as present.
[[nodiscard]] QStringList missingFonts(const ReportTemplate& reportTemplate);
// A Turkish message naming the missing fonts, or empty text when all are there.
[[nodiscard]] QString missingFontsMessage(const ReportTemplate& reportTemplate);

} // namespace report
