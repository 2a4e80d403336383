#pragma once

#include "printing/prepared_report.h"

#include <QPainter>

namespace report {

// Draws prepared pages on any device the painter is open on. Millimetres become device
// pixels through the device's own resolution, and fonts keep their point sizes.
class PagePainter {
public:
    explicit PagePainter(QPainter& painter);

    void paint(const PreparedPage& page);

private:
    void draw(const TextItem& item);
    void draw(const LineItem& item);
    void draw(const RectItem& item);
    void draw(const PictureItem& item);
    void draw(const BarcodeItem& item);
    void drawFrame(const QRectF& rect, const FrameLines& frame);

    [[nodiscard]] double toDevice(double mm) const { return mm * m_pixelsPerMm; }
    [[nodiscard]] QPointF toDevice(QPointF mm) const { return mm * m_pixelsPerMm; }
    [[nodiscard]] QRectF toDevice(const QRectF& mm) const;
    [[nodiscard]] QPen pen(double widthMm, const QColor& color) const;

    QPainter& m_painter;
    double m_pixelsPerMm;
};

} // namespace report
