/*
 * Lays out one report band. Each object is first measured into a Placement: text is evaluated
 * against the context and wrapped into lines, barcodes are encoded, and other shapes keep their
 * design size. shiftBelowGrown then pushes objects down by the growth of horizontally overlapping
 * objects above them. bandHeight derives the band's final height, and place writes each item's
 * final rectangle or line ends. LaidOutBand::moveBy later translates every item to where the band
 * lands.
 */
#include "printing/band_layout.h"

#include "printing/barcode_encoder.h"
#include "printing/text_metrics.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace report {

TextItem textItem(const TextObject& object, const QString& text)
{
    TextItem item;
    item.rect = object.rect;
    item.text = text;
    item.font = object.font.toFont();
    item.lineHeight = text_metrics::lineHeight(item.font);
    // Lines are wrapped to the rectangle's width less the padding on both sides.
    item.lines = text_metrics::lines(text, item.font, object.rect.width() - 2 * TextItem::paddingX, object.wordWrap);
    item.color = object.color;
    item.hAlign = object.hAlign;
    item.vAlign = object.vAlign;
    item.wordWrap = object.wordWrap;
    item.frame = object.frame;
    item.fill = object.fill;
    return item;
}

namespace {

// Slack of 0.01, so edges that meet within rounding count as touching.
constexpr double tolerance = 0.01;

// One object between measuring and placing.
struct Placement {
    QRectF design;
    double height = 0; // as measured; at least the design height
    double shift = 0;  // how far objects above pushed it down
    // Marks an item that is extended down to the bottom of a grown band.
    bool stretch = false;
    PreparedItem item;

    // For example, a design height of 10 measured at 25 has grown by 15.
    [[nodiscard]] double grownBy() const { return height - design.height(); }
    [[nodiscard]] double finalTop() const { return design.top() + shift; }
    [[nodiscard]] double finalBottom() const { return finalTop() + height; }
};

bool sharesWidth(const QRectF& a, const QRectF& b)
{
    // The overlap must exceed the tolerance. Spans 0 to 50 and 50 to 100 only touch (50 < 50 -
    // 0.01 fails), so they do not share width.
    return a.left() < b.right() - tolerance && b.left() < a.right() - tolerance;
}

Placement measure(const TextObject& object, const ReportContext& context)
{
    const EvaluatedText evaluated = context.evaluate(object.text, object.format);
    TextItem item = textItem(object, evaluated.text);
    item.soleValue = evaluated.soleValue;
    item.numberFormat = object.format.number;
    // Needed height is lineHeight times the line count plus padding top and bottom; three lines at
    // 12 need 36 plus twice paddingY.
    const double needed = item.lineHeight * double(item.lines.size()) + 2 * TextItem::paddingY;
    // canGrow only ever enlarges, never below the design height. Without canGrow the design height
    // stays, and place later drops the lines that do not fit.
    const double height = object.canGrow ? std::max(object.rect.height(), needed) : object.rect.height();
    return {object.rect, height, 0, object.stretchToBand, item};
}

Placement measure(const LineObject& object, const ReportContext&)
{
    // Normalized, so a line drawn upward or leftward still gets positive bounds.
    const QRectF bounds = QRectF(object.from, object.to).normalized();
    return {bounds, bounds.height(), 0, object.stretchToBand,
            LineItem{object.from, object.to, object.width, object.color}};
}

Placement measure(const RectObject& object, const ReportContext&)
{
    RectItem item{object.rect, object.lineWidth, object.lineColor, object.fill};
    return {object.rect, object.rect.height(), 0, object.stretchToBand, item};
}

Placement measure(const PictureObject& object, const ReportContext&)
{
    // Pictures and barcodes never stretch to the band.
    return {object.rect, object.rect.height(), 0, false, PictureItem{object.rect, object.image, object.keepAspect}};
}

Placement measure(const BarcodeObject& object, const ReportContext& context)
{
    const QString data = context.evaluate(object.data, ValueFormat()).text;
    auto shape = std::make_shared<const BarcodeShape>(encodeBarcode(object.type, data, object.showText));
    return {object.rect, object.rect.height(), 0, false, BarcodeItem{object.rect, shape, object.color}};
}

void shiftBelowGrown(std::vector<Placement>& placements)
{
    // Visits objects by design top. The stable sort keeps band order for equal tops.
    std::vector<size_t> order(placements.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return placements[a].design.top() < placements[b].design.top(); });
    for (size_t i = 0; i < order.size(); ++i) {
        Placement& below = placements[order[i]];
        for (size_t j = 0; j < i; ++j) {
            const Placement& above = placements[order[j]];
            // An object counts as above only if it ends at or before the lower one's top and
            // shares its width. The lower one then moves by at least the upper one's shift plus
            // growth, so shifts add up down a chain: A grows 10, B below it shifts 10 and grows 5,
            // and C below B shifts 15.
            if (above.design.bottom() <= below.design.top() + tolerance && sharesWidth(above.design, below.design))
                below.shift = std::max(below.shift, above.shift + above.grownBy());
        }
    }
}

double bandHeight(const Band& band, const std::vector<Placement>& placements)
{
    double growth = 0;
    double lowest = band.height;
    for (const Placement& p : placements) {
        growth = std::max(growth, p.finalBottom() - p.design.bottom());
        lowest = std::max(lowest, p.finalBottom());
    }
    // For example, a band 100 high whose lowest object ends at 90 but finally ends at 120 has
    // grown by 30, giving 130. The lowest bottom wins only when it is larger.
    return std::max(band.height + growth, lowest);
}

int fittingLines(const TextItem& item)
{
    // The tolerance lets a room of exactly n lines, less rounding, still hold n. At least one line
    // is kept, and never more than exist.
    const double room = item.rect.height() - 2 * TextItem::paddingY + tolerance;
    const int fit = int(std::floor(room / item.lineHeight));
    return std::clamp(fit, 1, std::max(1, int(item.lines.size())));
}

void place(PreparedItem& item, const Placement& p, double top, double bottom)
{
    std::visit(
        [&](auto& i) {
            using Item = std::decay_t<decltype(i)>;
            if constexpr (std::is_same_v<Item, LineItem>) {
                // A sloped or vertical line moves only its lower end by the stretch, then both
                // ends by the shift. The lower end thus lands at bottom, while a horizontal line
                // only shifts.
                if (i.from.y() != i.to.y()) {
                    QPointF& lower = i.from.y() > i.to.y() ? i.from : i.to;
                    lower.ry() += bottom - p.design.bottom() - p.shift;
                }
                i.from.ry() += p.shift;
                i.to.ry() += p.shift;
            } else {
                // Every other item takes the final top and bottom. Pictures and barcodes were
                // measured at their design height, so for them this is only a move.
                i.rect = QRectF(i.rect.left(), top, i.rect.width(), bottom - top);
            }
            // Text whose final box is shorter than its wrapped lines keeps only the lines that
            // fit.
            if constexpr (std::is_same_v<Item, TextItem>)
                i.lines = i.lines.mid(0, fittingLines(i));
        },
        item);
}

} // namespace

void LaidOutBand::moveBy(QPointF offset)
{
    for (PreparedItem& item : items) {
        std::visit(
            [offset](auto& i) {
                // Lines move both ends; every other item moves its rectangle.
                if constexpr (std::is_same_v<std::decay_t<decltype(i)>, LineItem>) {
                    i.from += offset;
                    i.to += offset;
                } else {
                    i.rect.translate(offset);
                }
            },
            item);
    }
}

LaidOutBand layoutBand(const Band& band, const ReportContext& context)
{
    std::vector<Placement> placements;
    placements.reserve(band.objects.size());
    for (const ReportObject& object : band.objects)
        placements.push_back(std::visit([&](const auto& o) { return measure(o, context); }, object));
    shiftBelowGrown(placements);

    LaidOutBand result;
    result.height = bandHeight(band, placements);
    // For example, a stretching object whose design bottom is 40, in a band that grew by 30, ends
    // no higher than 70.
    const double bandGrowth = result.height - band.height;
    for (Placement& p : placements) {
        double bottom = p.finalBottom();
        if (p.stretch)
            bottom = std::max(bottom, p.design.bottom() + bandGrowth);
        place(p.item, p, p.finalTop(), bottom);
        // Items come out in the band's object order, whatever order shiftBelowGrown visited them
        // in.
        result.items.push_back(std::move(p.item));
    }
    return result;
}

} // namespace report
