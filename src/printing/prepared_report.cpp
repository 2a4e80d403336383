/*
 * Computes where text lines and pictures sit inside their item rectangles, in millimetres.
 */
#include "printing/prepared_report.h"

namespace report {

double TextItem::lineLeft(double lineWidth) const
{
    switch (hAlign) {
    // Example: rect left 10, width 40, line width 20. Left gives 10.5, Center gives 30 − 10 = 20,
    // and Right gives 50 − 0.5 − 20 = 29.5. Center applies no padding.
    case HAlign::Left: return rect.left() + paddingX;
    case HAlign::Center: return rect.center().x() - lineWidth / 2;
    case HAlign::Right: return rect.right() - paddingX - lineWidth;
    }
    // Reached only for a value outside the three listed alignments.
    return rect.left();
}

double TextItem::lineTop(int index) const
{
    const double textHeight = lineHeight * double(lines.size());
    double top = rect.top() + paddingY;
    if (vAlign == VAlign::Center)
        top = rect.center().y() - textHeight / 2;
    else if (vAlign == VAlign::Bottom)
        top = rect.bottom() - paddingY - textHeight;
    return top + lineHeight * index;
}

QRectF PictureItem::imageRect() const
{
    if (!keepAspect || image.isNull())
        return rect;
    // Example: a 200×100 image in a 50×50 rect fits as 50×25, centred 12.5 below the rect's top.
    const QSizeF fitted = QSizeF(image.size()).scaled(rect.size(), Qt::KeepAspectRatio);
    return {rect.center().x() - fitted.width() / 2, rect.center().y() - fitted.height() / 2, fitted.width(),
            fitted.height()};
}

} // namespace report
