#pragma once

#include "printing/report_template.h"

#include <QByteArray>
#include <QString>

namespace report {

// Writes only what differs from the defaults, so templates stay short to read.
[[nodiscard]] QByteArray writeTemplate(const ReportTemplate& reportTemplate);
// Raises ReportError when the file cannot be written.
void writeTemplateFile(const ReportTemplate& reportTemplate, const QString& path);

} // namespace report
