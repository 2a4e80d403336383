/*
 * Lays out the template as a Qt graphics scene in millimetres and keeps it in step with the
 * TemplateDocument. rebuild clears the scene and stacks one BandItem per band down from the
 * printable top, each preceded by captionHeight for its name, with one child ObjectItem per
 * object; it runs again, queued, after each template change. Selection flows both ways between the
 * items and the document, and m_rebuilding keeps each direction from echoing back through the
 * other. Mouse drags change items only; on release commitObjectGeometry turns the differences into
 * one labelled document edit.
 */
#include "printing/designer/design_scene.h"

#include "printing/designer/design_items.h"
#include "printing/designer/design_operations.h"
#include "printing/designer/object_geometry.h"
#include "printing/designer/template_document.h"

#include <QPainter>

#include <cmath>

namespace designer {

namespace {

constexpr double sceneBorder = 10; // mm of backdrop around the paper
// Tolerance in mm under which two coordinates count as equal, so rounding noise after a drag is
// not taken for a move.
constexpr double sameLength = 1e-6;
const QColor backdropColour(0x80, 0x86, 0x8f);
const QColor marginColour(0xb0, 0xb8, 0xc4);

bool sameRect(const QRectF& a, const QRectF& b)
{
    return std::abs(a.left() - b.left()) < sameLength && std::abs(a.top() - b.top()) < sameLength
        && std::abs(a.width() - b.width()) < sameLength && std::abs(a.height() - b.height()) < sameLength;
}

} // namespace

DesignScene::DesignScene(TemplateDocument& document, QObject* parent)
    : QGraphicsScene(parent)
    , m_document(document)
{
    // Queued: a change may come from inside an item's own mouse handler.
    connect(&document, &TemplateDocument::templateChanged, this, &DesignScene::rebuild, Qt::QueuedConnection);
    // Not queued: document selection changes reach the items at once.
    connect(&document, &TemplateDocument::selectionChanged, this, &DesignScene::syncSelectionToItems);
    connect(this, &QGraphicsScene::selectionChanged, this, &DesignScene::syncSelectionFromItems);
    rebuild();
}

// The items go while this scene still knows not to read the document, which may be gone.
DesignScene::~DesignScene()
{
    // With the flag set, the selection changes clear() causes are ignored by
    // syncSelectionFromItems.
    m_rebuilding = true;
    clear();
}

void DesignScene::setGridVisible(bool visible)
{
    m_gridVisible = visible;
    update();
}

double DesignScene::snapped(double mm) const
{
    // With snapping on, rounds to the nearest multiple of the grid step: with step 2.5, 6.4
    // becomes 7.5 and 6.2 becomes 5.0.
    return m_snap ? std::round(mm / m_gridStep) * m_gridStep : mm;
}

std::optional<BandRef> DesignScene::currentBand() const
{
    const std::vector<BandRef> bands = bandRefs(m_document.reportTemplate());
    // The remembered band counts only while bandRefs still lists it.
    if (m_currentBand && std::find(bands.begin(), bands.end(), *m_currentBand) != bands.end())
        return m_currentBand;
    // Otherwise falls back to the band of the first selected object, then to the first band; a
    // template without bands gives nullopt.
    if (!m_document.selection().empty())
        return m_document.selection().front().band;
    if (bands.empty())
        return std::nullopt;
    return bands.front();
}

void DesignScene::setCurrentBand(const BandRef& band)
{
    // Setting the same band again emits nothing.
    if (m_currentBand == band)
        return;
    m_currentBand = band;
    emit currentBandChanged();
}

BandItem* DesignScene::bandItemAt(QPointF scenePoint) const
{
    for (QGraphicsItem* item : items(scenePoint)) {
        // A hit on an object resolves to its parent band, so a point over an object finds the band
        // it belongs to.
        if (auto* band = dynamic_cast<BandItem*>(item))
            return band;
        if (auto* band = dynamic_cast<BandItem*>(item->parentItem()))
            return band;
    }
    return nullptr;
}

void DesignScene::rebuild()
{
    // Keeps syncSelectionFromItems from writing the empty selection that clear() produces back
    // into the document.
    m_rebuilding = true;
    clear();
    const report::ReportTemplate& t = m_document.reportTemplate();
    const QRectF printable = t.page.printableRect();
    double y = printable.top();
    for (const BandRef& ref : bandRefs(t)) {
        const report::Band& band = *bandAt(t, ref);
        // Each band sits captionHeight below the end of the one before, leaving room for its name.
        // With printable top 10 and a first band 20 high: band at y 15, next band at 40.
        y += captionHeight;
        auto* bandItem = new BandItem(*this, ref, bandCaption(t, ref), QSizeF(printable.width(), band.height));
        bandItem->setPos(printable.left(), y);
        addItem(bandItem);
        for (int i = 0; i < int(band.objects.size()); ++i)
            (new ObjectItem(*this, {ref, i}, band.objects[size_t(i)]))->setParentItem(bandItem);
        y += band.height;
    }
    const QSizeF paper = t.page.pageSize();
    // The page grows taller than the paper when the bands plus the bottom margin do not fit, so
    // every band stays on the drawn page.
    m_pageRect = QRectF(0, 0, paper.width(), std::max(paper.height(), y + t.page.margins.bottom()));
    setSceneRect(m_pageRect.adjusted(-sceneBorder, -sceneBorder, sceneBorder, sceneBorder));
    m_rebuilding = false;
    // The new items start unselected; the document's selection is reapplied to them here.
    syncSelectionToItems();
    update();
}

void DesignScene::syncSelectionFromItems()
{
    if (m_rebuilding)
        return;
    Selection selection;
    for (QGraphicsItem* item : selectedItems()) {
        if (auto* object = dynamic_cast<ObjectItem*>(item))
            selection.push_back(object->ref());
    }
    // Keep the order the user picked them in, so the first stays the anchor of alignments.
    Selection ordered;
    // Refs already in the document selection come first, in its order; refs newly selected on the
    // items follow in selectedItems order.
    for (const ObjectRef& ref : m_document.selection()) {
        if (std::find(selection.begin(), selection.end(), ref) != selection.end())
            ordered.push_back(ref);
    }
    for (const ObjectRef& ref : selection) {
        if (std::find(ordered.begin(), ordered.end(), ref) == ordered.end())
            ordered.push_back(ref);
    }
    m_document.select(ordered);
}

void DesignScene::syncSelectionToItems()
{
    // setSelected fires the scene's selectionChanged, which must not be written back; the old
    // value is restored rather than cleared, so a call made while the flag is set leaves it set.
    const bool wasRebuilding = m_rebuilding;
    m_rebuilding = true;
    const Selection& selection = m_document.selection();
    for (QGraphicsItem* item : items()) {
        if (auto* object = dynamic_cast<ObjectItem*>(item))
            object->setSelected(std::find(selection.begin(), selection.end(), object->ref()) != selection.end());
    }
    m_rebuilding = wasRebuilding;
}

void DesignScene::commitObjectGeometry()
{
    const report::ReportTemplate& t = m_document.reportTemplate();
    Selection moved;
    std::vector<QRectF> rects;
    bool resized = false;
    for (QGraphicsItem* item : items()) {
        auto* object = dynamic_cast<ObjectItem*>(item);
        const report::ReportObject* stored = object ? objectAt(t, object->ref()) : nullptr;
        // Only items whose band-local rectangle differs from the stored one by at least sameLength
        // are collected.
        if (!stored || sameRect(objectRect(*stored), object->bandRect()))
            continue;
        // If any collected object changed size, the whole edit is labelled as a resize, otherwise
        // as a move.
        resized = resized || objectRect(*stored).size() != object->bandRect().size();
        moved.push_back(object->ref());
        rects.push_back(object->bandRect());
    }
    if (moved.empty())
        return;
    // All changed objects go into one edit through setObjectRects, pairing moved[i] with rects[i];
    // the rebuild that follows places the items from the stored values.
    m_document.edit(resized ? QStringLiteral("Boyutlandır") : QStringLiteral("Taşı"),
                    [&](report::ReportTemplate& changed, Selection&) { setObjectRects(changed, moved, rects); });
}

void DesignScene::commitBandHeight(const BandRef& ref, double height)
{
    m_document.edit(QStringLiteral("Bant Yüksekliği"), [&](report::ReportTemplate& changed, Selection&) {
        // A band no longer in the template is skipped, though the edit still runs.
        if (report::Band* band = bandAt(changed, ref))
            band->height = height;
    });
}

void DesignScene::drawBackground(QPainter* painter, const QRectF& rect)
{
    painter->fillRect(rect, backdropColour);
    painter->fillRect(m_pageRect, Qt::white);
    const report::PageSettings& page = m_document.reportTemplate().page;
    // The printable frame comes from m_pageRect, so on a page grown past the paper it stretches
    // with it.
    const QRectF printable = QRectF(m_pageRect).marginsRemoved(page.margins);
    painter->setPen(QPen(marginColour, 0, Qt::DashLine));
    painter->drawRect(printable);
}

void DesignScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    // The base handler runs first so the items finish their own release handling before their
    // rects are compared with the template.
    QGraphicsScene::mouseReleaseEvent(event);
    commitObjectGeometry();
}

} // namespace designer
