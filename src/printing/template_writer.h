#pragma once

#include "printing/report_template.h"

#include <QByteArray>

namespace report {

// Writes only what differs from the defaults, so templates stay short to read.
[[nodiscard]] QByteArray writeTemplate(const ReportTemplate& reportTemplate);

} // namespace report
