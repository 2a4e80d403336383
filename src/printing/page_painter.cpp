/*
 * Paints a prepared page's items onto a QPainter, converting millimetre positions to device pixels
 * from the device's logical horizontal DPI. paint saves the painter state, visits each item
 * variant through the matching draw overload, then restores the state. A barcode is drawn from its
 * BarcodeShape, in the shape's own units, mapped into the item's rectangle by BarcodeTransform:
 * bars first, then hexagons, circles and text labels.
 */
#include "printing/page_painter.h"

#include "printing/units.h"

#include <QFontMetricsF>
#include <QPaintDevice>

#include <cmath>
#include <numbers>

namespace report {

namespace {

// Used to turn label heights in device pixels into font point sizes.
constexpr double pointsPerInch = 72;
constexpr int hexagonCorners = 6;

// Scales a barcode's own units into its rectangle; square modules stay square.
struct BarcodeTransform {
    BarcodeTransform(const QRectF& target, const BarcodeShape& shape)
    {
        // A 100 × 50 shape in a 200 × 50 rectangle gets scaleX 2 and scaleY 1. With fixedRatio
        // both become 1 and the origin moves right by (200 − 100) / 2 = 50.
        scaleX = target.width() / shape.size.width();
        scaleY = target.height() / shape.size.height();
        origin = target.topLeft();
        if (shape.fixedRatio) {
            scaleX = scaleY = std::min(scaleX, scaleY);
            origin += QPointF((target.width() - shape.size.width() * scaleX) / 2,
                              (target.height() - shape.size.height() * scaleY) / 2);
        }
    }

    [[nodiscard]] QPointF map(QPointF p) const { return origin + QPointF(p.x() * scaleX, p.y() * scaleY); }
    [[nodiscard]] QRectF map(const QRectF& r) const
    {
        return {map(r.topLeft()), QSizeF(r.width() * scaleX, r.height() * scaleY)};
    }

    QPointF origin;
    double scaleX = 1;
    double scaleY = 1;
};

QPolygonF hexagon(QPointF centre, double diameter, int rotation)
{
    QPolygonF corners;
    for (int i = 0; i < hexagonCorners; ++i) {
        // The first corner lies at 90° plus the rotation, and each next one 60° further on.
        const double angle = (90.0 + rotation + 60.0 * i) * std::numbers::pi / 180.0;
        corners << centre + QPointF(std::cos(angle), std::sin(angle)) * diameter / 2;
    }
    return corners;
}

} // namespace

PagePainter::PagePainter(QPainter& painter)
    : m_painter(painter)
    , m_pixelsPerMm(painter.device()->logicalDpiX() / mmPerInch)
{
}

void PagePainter::paint(const PreparedPage& page)
{
    m_painter.save();
    m_painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    for (const PreparedItem& item : page.items)
        std::visit([this](const auto& i) { draw(i); }, item);
    m_painter.restore();
}

QRectF PagePainter::toDevice(const QRectF& mm) const
{
    return {toDevice(mm.topLeft()), toDevice(mm.bottomRight())};
}

// Hairlines still show on a coarse device.
QPen PagePainter::pen(double widthMm, const QColor& color) const
{
    // The pen is at least one device pixel wide.
    QPen pen(color, std::max(toDevice(widthMm), 1.0));
    // Flat caps end a line exactly at its end points, so frame sides do not overshoot the corners.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void PagePainter::draw(const TextItem& item)
{
    const QRectF rect = toDevice(item.rect);
    if (item.fill.isValid())
        m_painter.fillRect(rect, item.fill);
    m_painter.save();
    // Clipping keeps text lines that overflow from painting outside the item's rectangle.
    m_painter.setClipRect(rect);
    m_painter.setFont(item.font);
    m_painter.setPen(item.color);
    const QFontMetricsF metrics(item.font, m_painter.device());
    for (int i = 0; i < item.lines.size(); ++i) {
        const QString& line = item.lines.at(i);
        // The line's width is converted back to millimetres for lineLeft to align it; its baseline
        // is the line's top plus the font ascent.
        const double left = item.lineLeft(metrics.horizontalAdvance(line) / m_pixelsPerMm);
        m_painter.drawText(QPointF(toDevice(left), toDevice(item.lineTop(i)) + metrics.ascent()), line);
    }
    m_painter.restore();
    drawFrame(item.rect, item.frame);
}

void PagePainter::drawFrame(const QRectF& rect, const FrameLines& frame)
{
    if (!frame.any())
        return;
    m_painter.setPen(pen(frame.width, frame.color));
    const QRectF r = toDevice(rect);
    if (frame.left)
        m_painter.drawLine(r.topLeft(), r.bottomLeft());
    if (frame.top)
        m_painter.drawLine(r.topLeft(), r.topRight());
    if (frame.right)
        m_painter.drawLine(r.topRight(), r.bottomRight());
    if (frame.bottom)
        m_painter.drawLine(r.bottomLeft(), r.bottomRight());
}

void PagePainter::draw(const LineItem& item)
{
    m_painter.setPen(pen(item.width, item.color));
    m_painter.drawLine(toDevice(item.from), toDevice(item.to));
}

void PagePainter::draw(const RectItem& item)
{
    const QRectF rect = toDevice(item.rect);
    if (item.fill.isValid())
        m_painter.fillRect(rect, item.fill);
    if (item.lineWidth > 0) {
        m_painter.setPen(pen(item.lineWidth, item.lineColor));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawRect(rect);
    }
}

void PagePainter::draw(const PictureItem& item)
{
    if (!item.image.isNull())
        m_painter.drawImage(toDevice(item.imageRect()), item.image);
}

void PagePainter::draw(const BarcodeItem& item)
{
    // A missing shape or an empty size draws nothing; an empty size would also divide by zero in
    // the transform.
    if (!item.shape || item.shape->size.isEmpty())
        return;
    const BarcodeShape& shape = *item.shape;
    const BarcodeTransform transform(toDevice(item.rect), shape);
    m_painter.save();
    // Bars are drawn without antialiasing to keep their edges sharp; hexagons and circles get it
    // back below.
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(item.color);
    for (const QRectF& bar : shape.bars)
        m_painter.fillRect(transform.map(bar), item.color);
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    for (const auto& h : shape.hexagons) {
        QPolygonF corners = hexagon(h.centre, h.diameter, h.rotation);
        for (QPointF& corner : corners)
            corner = transform.map(corner);
        m_painter.drawPolygon(corners);
    }
    for (const auto& c : shape.circles) {
        // Background circles paint white over what is already drawn.
        const QColor colour = c.background ? QColor(Qt::white) : item.color;
        const double radiusX = c.diameter / 2 * transform.scaleX;
        const double radiusY = c.diameter / 2 * transform.scaleY;
        if (c.ringWidth > 0) {
            // A ring's width scales with scaleX only.
            m_painter.setPen(QPen(colour, c.ringWidth * transform.scaleX));
            m_painter.setBrush(Qt::NoBrush);
        } else {
            m_painter.setPen(Qt::NoPen);
            m_painter.setBrush(colour);
        }
        m_painter.drawEllipse(transform.map(c.centre), radiusX, radiusY);
    }
    m_painter.setPen(item.color);
    for (const auto& label : shape.labels) {
        QFont font(defaultFontFamily);
        const double pixels = label.fontSize * transform.scaleY;
        // Pixels become points as pixels × 72 / DPI: 50 pixels at 96 DPI give 37.5 points, and
        // never less than 1 point.
        font.setPointSizeF(std::max(pixels * pointsPerInch / m_painter.device()->logicalDpiY(), 1.0));
        m_painter.setFont(font);
        const double width = QFontMetricsF(font, m_painter.device()).horizontalAdvance(label.text);
        const QPointF anchor = transform.map(label.baseline);
        double left = anchor.x();
        // The baseline point is the label's left edge, its centre or its right edge, according to
        // its alignment.
        if (label.alignment == Qt::AlignHCenter)
            left -= width / 2;
        else if (label.alignment == Qt::AlignRight)
            left -= width;
        m_painter.drawText(QPointF(left, anchor.y()), label.text);
    }
    m_painter.restore();
}

} // namespace report
