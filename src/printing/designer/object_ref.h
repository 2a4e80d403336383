#pragma once

#include "printing/designer/band_ref.h"

#include <vector>

namespace designer {

// An object by its band and its place in the band's list (later ones print on top).
struct ObjectRef {
    BandRef band;
    int index = 0;

    friend bool operator==(const ObjectRef&, const ObjectRef&) = default;
};

using Selection = std::vector<ObjectRef>;

[[nodiscard]] report::ReportObject* objectAt(report::ReportTemplate& reportTemplate, const ObjectRef& ref);
[[nodiscard]] const report::ReportObject* objectAt(const report::ReportTemplate& reportTemplate, const ObjectRef& ref);

} // namespace designer
