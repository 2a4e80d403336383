/*
 * Reads and writes the geometry and name of any report object through std::visit, so callers need
 * not switch on the kind. Lines keep two end points instead of a rectangle, so they are converted
 * both ways here.
 */
#include "printing/designer/object_geometry.h"

namespace designer {

using namespace report;

namespace {

struct RectOf {
    // The box is normalized, so ends given right to left or bottom to top still give a positive
    // width and height.
    QRectF operator()(const LineObject& line) const { return QRectF(line.from, line.to).normalized(); }
    template <class Object>
    QRectF operator()(const Object& object) const
    {
        return object.rect;
    }
};

// Keeps which end of the line is left and which is on top.
void placeLine(LineObject& line, const QRectF& rect)
{
    // Example: from (10, 8) to (2, 4) is neither from-left nor from-top, so placed in (0, 0, 20,
    // 10) it becomes from (20, 10) to (0, 0).
    const bool fromLeft = line.from.x() <= line.to.x();
    const bool fromTop = line.from.y() <= line.to.y();
    line.from = {fromLeft ? rect.left() : rect.right(), fromTop ? rect.top() : rect.bottom()};
    line.to = {fromLeft ? rect.right() : rect.left(), fromTop ? rect.bottom() : rect.top()};
}

} // namespace

QRectF objectRect(const ReportObject& object)
{
    return std::visit(RectOf{}, object);
}

void setObjectRect(ReportObject& object, const QRectF& rect)
{
    std::visit(
        [&rect](auto& o) {
            if constexpr (std::is_same_v<std::decay_t<decltype(o)>, LineObject>)
                placeLine(o, rect);
            else
                o.rect = rect;
        },
        object);
}

QString nameOf(const ReportObject& object)
{
    return std::visit([](const auto& o) { return o.name; }, object);
}

void setNameOf(ReportObject& object, const QString& name)
{
    std::visit([&name](auto& o) { o.name = name; }, object);
}

QString objectKindName(const ReportObject& object)
{
    // Chooses by the variant's index, not its type, so the captions follow the order of the
    // ReportObject alternatives; any index past 3 is named as a barcode.
    switch (object.index()) {
    case 0: return QStringLiteral("Metin");
    case 1: return QStringLiteral("Çizgi");
    case 2: return QStringLiteral("Dikdörtgen");
    case 3: return QStringLiteral("Resim");
    default: return QStringLiteral("Barkod");
    }
}

} // namespace designer
