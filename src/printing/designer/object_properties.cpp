/*
 * Maps each Property of the panel to a field of a report object, read and written through
 * QVariant. Geometry properties go through objectRect and setObjectRect. Every other property is
 * looked up in per-kind tables that hand back a typed pointer, and Reader or Writer then converts
 * by that pointer's type. A property the kind lacks yields std::monostate, which reads as nothing
 * and writes as false. Values outside the allowed ranges are dropped without an error.
 */
#include "printing/designer/object_properties.h"

#include "printing/designer/object_geometry.h"

#include <QColor>

namespace designer {

using namespace report;

namespace {

// Bounds are millimetres for lengths and points for font sizes; a width or height of zero is
// allowed.
constexpr double minSide = 0;
constexpr double maxLength = 2000;
constexpr double minFontSize = 1;
constexpr double maxFontSize = 400;

// A reference to the field that holds a property, so reading and writing share one table.
using FieldRef = std::variant<std::monostate, QString*, bool*, double*, QColor*, HAlign*, VAlign*, BarcodeType*>;

// Each overload lists only the properties its kind has; the default case returns an empty
// FieldRef, which callers take as "no such property".
FieldRef field(TextObject& t, Property p)
{
    switch (p) {
    case Property::Text: return &t.text;
    case Property::FontFamily: return &t.font.family;
    case Property::FontSize: return &t.font.pointSize;
    case Property::Bold: return &t.font.bold;
    case Property::Italic: return &t.font.italic;
    case Property::Underline: return &t.font.underline;
    case Property::Color: return &t.color;
    case Property::HAlign: return &t.hAlign;
    case Property::VAlign: return &t.vAlign;
    case Property::WordWrap: return &t.wordWrap;
    case Property::FrameLeft: return &t.frame.left;
    case Property::FrameTop: return &t.frame.top;
    case Property::FrameRight: return &t.frame.right;
    case Property::FrameBottom: return &t.frame.bottom;
    case Property::FrameWidth: return &t.frame.width;
    case Property::Fill: return &t.fill;
    case Property::NumberFormat: return &t.format.number;
    case Property::DateFormat: return &t.format.date;
    case Property::CanGrow: return &t.canGrow;
    case Property::Stretch: return &t.stretchToBand;
    default: return {};
    }
}

FieldRef field(LineObject& l, Property p)
{
    switch (p) {
    case Property::Color: return &l.color;
    case Property::LineWidth: return &l.width;
    case Property::Stretch: return &l.stretchToBand;
    default: return {};
    }
}

FieldRef field(RectObject& r, Property p)
{
    switch (p) {
    case Property::Color: return &r.lineColor;
    case Property::LineWidth: return &r.lineWidth;
    case Property::Fill: return &r.fill;
    case Property::Stretch: return &r.stretchToBand;
    default: return {};
    }
}

FieldRef field(PictureObject& p, Property property)
{
    return property == Property::KeepAspect ? FieldRef(&p.keepAspect) : FieldRef();
}

FieldRef field(BarcodeObject& b, Property p)
{
    switch (p) {
    case Property::Text: return &b.data;
    case Property::Color: return &b.color;
    case Property::BarcodeKind: return &b.type;
    case Property::ShowText: return &b.showText;
    default: return {};
    }
}

// The table is picked by the object's current kind through overload resolution on field.
FieldRef fieldOf(ReportObject& object, Property p)
{
    return std::visit([p](auto& o) { return field(o, p); }, object);
}

bool isGeometry(Property p)
{
    return p == Property::Left || p == Property::Top || p == Property::Width || p == Property::Height;
}

// Font size has its own range, 1 to 400; every other double, line and frame widths included, uses
// 0 to 2000.
double lengthLimit(Property p)
{
    return p == Property::FontSize ? maxFontSize : maxLength;
}

double lengthFloor(Property p)
{
    return p == Property::FontSize ? minFontSize : minSide;
}

struct Reader {
    std::optional<QVariant> operator()(std::monostate) const { return std::nullopt; }
    template <class Enum>
    std::optional<QVariant> operator()(Enum* value) const
    {
        // Enums come back as their int and other fields as a QVariant of their own type, so a
        // colour reads as QColor.
        if constexpr (std::is_enum_v<Enum>)
            return QVariant(int(*value));
        else
            return QVariant::fromValue(*value);
    }
};

struct Writer {
    const QVariant& value;
    Property property;

    bool operator()(std::monostate) const { return false; }
    bool operator()(QString* field) const
    {
        *field = value.toString();
        return true;
    }
    bool operator()(bool* field) const
    {
        *field = value.toBool();
        return true;
    }
    bool operator()(double* field) const
    {
        const double number = value.toDouble();
        // An out-of-range number is ignored yet still returns true, as true means the property
        // exists: a font size of 500 leaves the size unchanged.
        if (number >= lengthFloor(property) && number <= lengthLimit(property))
            *field = number;
        return true;
    }
    bool operator()(QColor* field) const
    {
        *field = value.value<QColor>();
        return true;
    }
    template <class Enum>
    bool operator()(Enum* field) const
    {
        const int number = value.toInt();
        // Only 0 to 2 is taken for an enum; any other number leaves the field as it was.
        if (number >= 0 && number <= 2)
            *field = Enum(number);
        return true;
    }
};

double geometryValue(const QRectF& r, Property p)
{
    switch (p) {
    case Property::Left: return r.left();
    case Property::Top: return r.top();
    case Property::Width: return r.width();
    default: return r.height();
    }
}

void setGeometryValue(QRectF& r, Property p, double v)
{
    // Left and Top move the box without resizing it; a negative width or height is ignored.
    if (p == Property::Left)
        r.moveLeft(v);
    else if (p == Property::Top)
        r.moveTop(v);
    else if (p == Property::Width && v >= minSide)
        r.setWidth(v);
    else if (p == Property::Height && v >= minSide)
        r.setHeight(v);
}

} // namespace

std::optional<QVariant> propertyValue(const ReportObject& object, Property property)
{
    if (isGeometry(property))
        return geometryValue(objectRect(object), property);
    // fieldOf needs a non-const object to form its pointers; Reader only reads through them.
    return std::visit(Reader{}, fieldOf(const_cast<ReportObject&>(object), property));
}

bool setPropertyValue(ReportObject& object, Property property, const QVariant& value)
{
    if (isGeometry(property)) {
        const double number = value.toDouble();
        // A geometry value beyond ±2000 mm is dropped, but still reported as a property the object
        // has.
        if (std::abs(number) > maxLength)
            return true;
        QRectF rect = objectRect(object);
        setGeometryValue(rect, property, number);
        // Going through the rectangle lets a line rebuild its ends from the new box, keeping its
        // direction.
        setObjectRect(object, rect);
        return true;
    }
    return std::visit(Writer{value, property}, fieldOf(object, property));
}

} // namespace designer
