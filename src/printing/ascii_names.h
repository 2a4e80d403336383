#pragma once

#include <QStringView>

namespace report {

// Names in templates match without regard to the case of ASCII letters only, so a
// Turkish dotted İ never stands for an I.
[[nodiscard]] bool sameName(QStringView a, QStringView b);

} // namespace report
