#pragma once

#include "printing/report_template.h"

#include <QPageLayout>

namespace report {

// The paper of a template with no margins of its own: items carry page positions.
[[nodiscard]] QPageLayout pageLayoutOf(const PageSettings& page);

} // namespace report
