#pragma once

#include "printing/report_template.h"

namespace designer {

// The rectangle an object takes in its band, in millimetres; a line's is the box of its ends.
[[nodiscard]] QRectF objectRect(const report::ReportObject& object);
// A line keeps its direction inside the new box.
void setObjectRect(report::ReportObject& object, const QRectF& rect);

[[nodiscard]] QString nameOf(const report::ReportObject& object);
void setNameOf(report::ReportObject& object, const QString& name);

// "Metin", "Çizgi" and so on, as the tool bar names the kinds.
[[nodiscard]] QString objectKindName(const report::ReportObject& object);

} // namespace designer
