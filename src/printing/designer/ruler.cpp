/*
 * Paints a millimetre scale beside the design view and repaints on each view change: it maps paper
 * millimetres to its own pixels, chooses a tick step that keeps ticks apart, and labels every 10
 * mm in centimetres.
 */
#include "printing/designer/ruler.h"

#include "printing/designer/design_view.h"

#include <QPainter>

namespace designer {

namespace {

constexpr int minPixelsBetweenTicks = 4;

} // namespace

Ruler::Ruler(Qt::Orientation orientation, DesignView& view, QWidget* parent)
    : QWidget(parent)
    , m_orientation(orientation)
    , m_view(view)
{
    if (orientation == Qt::Horizontal)
        setFixedHeight(thickness);
    else
        setFixedWidth(thickness);
    connect(&view, &DesignView::viewChanged, this, qOverload<>(&QWidget::update));
}

void Ruler::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const bool horizontal = m_orientation == Qt::Horizontal;
    // The shift from this ruler's origin to the viewport's, so viewport pixels can be placed along
    // the ruler.
    const QPoint viewOffset = m_view.viewport()->mapTo(window(), QPoint(0, 0)) - mapTo(window(), QPoint(0, 0));
    const auto at = [&](double mm) {
        const QPointF p = m_view.viewportPoint(horizontal ? QPointF(mm, 0) : QPointF(0, mm)) + viewOffset;
        return horizontal ? p.x() : p.y();
    };
    const double pixelsPerMm = at(1) - at(0);
    // E.g. at 2 px per mm, 1 mm ticks would be 2 px apart, so 5 mm steps (10 px apart) are used.
    const int step = pixelsPerMm * 1 >= minPixelsBetweenTicks ? 1 : pixelsPerMm * 5 >= minPixelsBetweenTicks ? 5 : 10;
    const int length = horizontal ? width() : height();
    const int first = int(std::floor((0 - at(0)) / pixelsPerMm));
    const int last = int(std::ceil((length - at(0)) / pixelsPerMm));
    painter.setPen(palette().color(QPalette::WindowText));
    QFont font = painter.font();
    font.setPointSizeF(7);
    painter.setFont(font);
    // Starts at the first multiple of step at or after first; the remainder keeps its sign, so
    // first -7 with step 5 starts at -5.
    for (int mm = first - first % step; mm <= last; mm += step) {
        const double pos = at(mm);
        // Tick lengths from integer division of the thickness: 11 px at each 10 mm, 7 px at each 5
        // mm, 4 px otherwise.
        const int tick = mm % 10 == 0 ? thickness / 2 : mm % 5 == 0 ? thickness / 3 : thickness / 5;
        if (horizontal)
            painter.drawLine(QPointF(pos, thickness - tick), QPointF(pos, thickness));
        else
            painter.drawLine(QPointF(thickness - tick, pos), QPointF(thickness, pos));
        if (mm % 10 == 0 && mm >= 0 && pixelsPerMm * 10 >= 20) {
            const QString label = QString::number(mm / 10);
            if (horizontal)
                painter.drawText(QPointF(pos + 2, 9), label);
            else
                painter.drawText(QPointF(2, pos + 10), label);
        }
    }
}

} // namespace designer
