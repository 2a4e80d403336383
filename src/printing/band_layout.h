#pragma once

#include "printing/prepared_report.h"
#include "printing/report_context.h"
#include "printing/report_template.h"

namespace report {

// A band filled from the context: items positioned from the band's top-left corner.
struct LaidOutBand {
    double height = 0;
    std::vector<PreparedItem> items;

    void moveBy(QPointF offset);
};

// A text object's item showing `text` in the object's rectangle, in the lines its width holds.
[[nodiscard]] TextItem textItem(const TextObject& object, const QString& text);

// Text that can grow takes the height its lines need; objects below a grown object
// (sharing some of its width) move down with it, and the band grows to hold them.
[[nodiscard]] LaidOutBand layoutBand(const Band& band, const ReportContext& context);

} // namespace report
