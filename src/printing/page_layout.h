#pragma once

#include "printing/report_template.h"

#include <QPageLayout>

namespace report {

// The paper of a template with no margins of its own: items carry page positions.
[[nodiscard]] QPageLayout pageLayoutOf(const PageSettings& page);
// The paper with the template's margins, as a page setup dialog shows it, and back.
[[nodiscard]] QPageLayout pageSetupOf(const PageSettings& page);
[[nodiscard]] PageSettings pageSettingsOf(const QPageLayout& layout);

} // namespace report
