/*
 * Turns a template object into the prepared item the page painter draws while designing, with each
 * kind placed at the item's own origin. designPreviewItem dispatches on the object variant to one
 * preview overload per kind, so adding a kind to the variant needs a matching overload here.
 */
#include "printing/designer/design_preview_item.h"

#include "printing/band_layout.h"
#include "printing/barcode_encoder.h"
#include "printing/designer/object_geometry.h"
#include "printing/report_error.h"

namespace designer {

using namespace report;

namespace {

QString sampleBarcodeData(BarcodeType type)
{
    return type == BarcodeType::Ean ? QStringLiteral("590123412345") : QStringLiteral("123456789");
}

PreparedItem preview(const TextObject& object)
{
    // Shown as written, expressions and all, at the item's own origin.
    TextItem item = report::textItem(object, object.text);
    item.rect = QRectF(QPointF(0, 0), object.rect.size());
    return item;
}

PreparedItem preview(const LineObject& object)
{
    // The line's end points are made relative to the top-left of its bounding rectangle, the same
    // origin every other kind uses.
    const QPointF origin = objectRect(object).topLeft();
    return LineItem{object.from - origin, object.to - origin, object.width, object.color};
}

PreparedItem preview(const RectObject& object)
{
    return RectItem{QRectF(QPointF(0, 0), object.rect.size()), object.lineWidth, object.lineColor, object.fill};
}

PreparedItem preview(const PictureObject& object)
{
    return PictureItem{QRectF(QPointF(0, 0), object.rect.size()), object.image, object.keepAspect};
}

PreparedItem preview(const BarcodeObject& object)
{
    // Data containing '[' counts as an expression and is replaced by sample data suited to the
    // symbology.
    const bool expression = object.data.contains(u'[');
    std::shared_ptr<const BarcodeShape> shape;
    try {
        shape = std::make_shared<const BarcodeShape>(
            encodeBarcode(object.type, expression ? sampleBarcodeData(object.type) : object.data, object.showText));
    } catch (const ReportError&) {
        // Data the symbology cannot carry shows as an empty box until it is corrected.
    }
    // shape stays null when encoding failed, which the painter gets as an empty box.
    return BarcodeItem{QRectF(QPointF(0, 0), object.rect.size()), shape, object.color};
}

} // namespace

PreparedItem designPreviewItem(const ReportObject& object)
{
    return std::visit([](const auto& o) { return preview(o); }, object);
}

} // namespace designer
