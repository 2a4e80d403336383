#pragma once

#include "printing/report_template.h"

#include <QByteArray>
#include <QString>

namespace report {

// Both raise ReportError naming what is wrong and on which line.
[[nodiscard]] ReportTemplate readTemplate(const QByteArray& xml);
[[nodiscard]] ReportTemplate readTemplateFile(const QString& path);

} // namespace report
