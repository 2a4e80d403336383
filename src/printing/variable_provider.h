#pragma once

#include "printing/report_value.h"

#include <QString>

#include <functional>
#include <optional>

namespace report {

// Asked, at every use, for a name a template prints that is neither a dataset field
// nor a page counter; nullopt when the program does not supply it.
using VariableProvider = std::function<std::optional<ReportValue>(const QString& name)>;

} // namespace report
