#pragma once

#include "printing/report_template.h"

#include <QVariant>

#include <optional>

namespace designer {

// What the property panel edits. Each kind of object has some of these.
enum class Property {
    Left,
    Top,
    Width,
    Height,
    Text, // a barcode's data too
    FontFamily,
    FontSize,
    Bold,
    Italic,
    Underline,
    Color, // a rectangle's border colour too
    HAlign,
    VAlign,
    WordWrap,
    FrameLeft,
    FrameTop,
    FrameRight,
    FrameBottom,
    FrameWidth,
    Fill,
    NumberFormat,
    DateFormat,
    CanGrow,
    Stretch,
    LineWidth,
    BarcodeKind,
    ShowText,
    KeepAspect,
};

// Nothing when the object has no such property. Alignments and the barcode kind are
// the enum's int, colours QColor (an invalid fill: none), lengths millimetres.
[[nodiscard]] std::optional<QVariant> propertyValue(const report::ReportObject& object, Property property);
// Returns whether the object has the property; a value out of range changes nothing.
bool setPropertyValue(report::ReportObject& object, Property property, const QVariant& value);

} // namespace designer
