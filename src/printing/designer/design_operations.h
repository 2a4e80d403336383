#pragma once

#include "printing/designer/object_properties.h"
#include "printing/designer/object_ref.h"

#include <QByteArray>

// Edits of a template as the designer makes them; each works on the selection it is
// given and leaves in it what the user should see selected afterwards.
namespace designer {

enum class ObjectKind { Text, Line, Rect, Picture, Barcode };
enum class Alignment { Left, HCenter, Right, Top, VCenter, Bottom };
enum class SizeMatch { Width, Height, Both };

// A new object of the kind with the designer's defaults, its top-left corner at `at`.
[[nodiscard]] report::ReportObject newObject(ObjectKind kind, QPointF at);
// Appends the object to the band under a name of its own and selects it alone.
void addObject(report::ReportTemplate& reportTemplate, Selection& selection, const BandRef& band,
               report::ReportObject object);
// A text that prints `expression`, dropped at `at` in the band: as tall as a band of a line
// or two (a data band's row), else a line high at the drop point.
void addBoundText(report::ReportTemplate& reportTemplate, Selection& selection, const BandRef& band, QPointF at,
                  const QString& expression);

void deleteObjects(report::ReportTemplate& reportTemplate, Selection& selection);
void moveObjects(report::ReportTemplate& reportTemplate, const Selection& selection, QPointF by);
// Sizes never go below zero.
void resizeObjects(report::ReportTemplate& reportTemplate, const Selection& selection, QSizeF by);
void setObjectRects(report::ReportTemplate& reportTemplate, const Selection& selection,
                    const std::vector<QRectF>& rects);
// Lines the selection up on its first object.
void alignObjects(report::ReportTemplate& reportTemplate, const Selection& selection, Alignment alignment);
void matchSize(report::ReportTemplate& reportTemplate, const Selection& selection, SizeMatch match);
void bringToFront(report::ReportTemplate& reportTemplate, Selection& selection);
void sendToBack(report::ReportTemplate& reportTemplate, Selection& selection);
void setSelectionProperty(report::ReportTemplate& reportTemplate, const Selection& selection, Property property,
                          const QVariant& value);

// The selected objects as the clipboard carries them, and back into a band.
[[nodiscard]] QByteArray copyObjects(const report::ReportTemplate& reportTemplate, const Selection& selection);
// Raises report::ReportError when the bytes are no copied objects.
void pasteObjects(report::ReportTemplate& reportTemplate, Selection& selection, const BandRef& band,
                  const QByteArray& copied);

} // namespace designer
