/*
 * Provides the designer's graphics items. BandItem draws a band with its caption strip and
 * optional snap grid, and lets its lower edge be dragged to change the height. ObjectItem shows
 * one report object, moves it with snapping and resizes it by eight handles. Both work in scene
 * millimetres and report to the DesignScene: a press makes the item's band current, and a finished
 * band drag is committed through commitBandHeight.
 */
#include "printing/designer/design_items.h"

#include "printing/designer/design_preview_item.h"
#include "printing/designer/design_scene.h"
#include "printing/designer/object_geometry.h"
#include "printing/page_painter.h"
#include "printing/units.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPaintDevice>
#include <QPainter>

namespace designer {

namespace {

constexpr double edgeGrip = 1.0;     // mm either side of a band's lower edge
constexpr double shapeMargin = 0.75; // so that a hairline can be clicked
constexpr double boundsMargin = 3;
const QColor captionColour(0xdd, 0xe6, 0xf3);
const QColor outlineColour(0x9a, 0xa5, 0xb5);
const QColor handleColour(0x1f, 0x5f, 0xbf);
const QColor gridColour(0xa8, 0xb0, 0xbc);

// Runs `draw` with the painter counting device pixels at scale 1, as the page painter does.
template <class Draw>
void inDevicePixels(QPainter& painter, Draw draw)
{
    // Logical DPI over mm per inch gives device pixels per millimetre; scaling by its inverse
    // makes one painter unit one pixel, and save/restore returns to millimetres afterwards.
    const double pixelsPerMm = painter.device()->logicalDpiX() / report::mmPerInch;
    painter.save();
    painter.scale(1 / pixelsPerMm, 1 / pixelsPerMm);
    draw(pixelsPerMm);
    painter.restore();
}

// Points where snapped objects of the band can sit.
void drawGrid(QPainter& painter, QSizeF size, double step)
{
    // A zero-width pen is cosmetic, so dots stay one pixel at any zoom; points run from 0 to each
    // edge inclusive at `step` spacing.
    painter.setPen(QPen(gridColour, 0));
    QList<QPointF> points;
    for (double x = 0; x <= size.width(); x += step) {
        for (double y = 0; y <= size.height(); y += step)
            points << QPointF(x, y);
    }
    painter.drawPoints(points.constData(), int(points.size()));
}

} // namespace

BandItem::BandItem(DesignScene& scene, BandRef ref, QString caption, QSizeF size)
    : m_scene(scene)
    , m_ref(std::move(ref))
    , m_caption(std::move(caption))
    , m_size(size)
{
    setAcceptHoverEvents(true);
    // A z value of -1 stacks the band under items left at the default of 0.
    setZValue(-1);
}

QRectF BandItem::boundingRect() const
{
    // Covers the caption strip above the band and the grip below its lower edge, so hover and
    // press events reach onLowerEdge on both sides of it.
    return QRectF(0, -captionHeight, m_size.width(), m_size.height() + captionHeight).adjusted(0, 0, 0, edgeGrip);
}

void BandItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QRectF caption(0, -captionHeight, m_size.width(), captionHeight);
    painter->fillRect(caption, captionColour);
    if (m_scene.gridVisible())
        drawGrid(*painter, m_size, m_scene.gridStep());
    painter->setPen(QPen(outlineColour, 0));
    painter->drawRect(QRectF(QPointF(0, 0), m_size));
    // Inside inDevicePixels the caption box is converted to pixels, so the 8 pt font and the
    // 4-pixel left inset are measured as the page painter measures them.
    inDevicePixels(*painter, [&](double pixelsPerMm) {
        QFont font(report::defaultFontFamily);
        font.setPointSizeF(8);
        painter->setFont(font);
        painter->setPen(Qt::black);
        const QRectF box(caption.topLeft() * pixelsPerMm, caption.size() * pixelsPerMm);
        painter->drawText(box.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, m_caption);
    });
}

bool BandItem::onLowerEdge(QPointF point) const
{
    return std::abs(point.y() - m_size.height()) <= edgeGrip;
}

void BandItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    setCursor(onLowerEdge(event->pos()) ? Qt::SizeVerCursor : Qt::ArrowCursor);
}

void BandItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    m_scene.setCurrentBand(m_ref);
    if (event->button() == Qt::LeftButton && onLowerEdge(event->pos())) {
        m_resizing = true;
        return;
    }
    // Left to the view, which draws a rubber band from here.
    event->ignore();
}

void BandItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_resizing)
        return;
    prepareGeometryChange();
    // prepareGeometryChange comes first because boundingRect depends on m_size; the snapped height
    // never goes below zero.
    m_size.setHeight(std::max(0.0, m_scene.snapped(event->pos().y())));
    update();
}

void BandItem::mouseReleaseEvent(QGraphicsSceneMouseEvent*)
{
    if (!m_resizing)
        return;
    m_resizing = false;
    // Only the release hands the height to the scene; during the drag just this item changes.
    m_scene.commitBandHeight(m_ref, m_size.height());
}

ObjectItem::ObjectItem(DesignScene& scene, ObjectRef ref, const report::ReportObject& object)
    : m_scene(scene)
    , m_ref(std::move(ref))
    , m_object(object)
{
    const QRectF rect = objectRect(object);
    // The local rectangle starts at 0,0 and the position carries the top-left, so a move changes
    // only pos; m_origin is set once here as the base for snapped offsets.
    m_rect = QRectF(QPointF(0, 0), rect.size());
    setPos(rect.topLeft());
    m_origin = rect.topLeft();
    setFlags(ItemIsSelectable | ItemIsMovable | ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
}

QRectF ObjectItem::boundingRect() const
{
    return m_rect.adjusted(-boundsMargin, -boundsMargin, boundsMargin, boundsMargin);
}

QPainterPath ObjectItem::shape() const
{
    QPainterPath path;
    path.addRect(m_rect.adjusted(-shapeMargin, -shapeMargin, shapeMargin, shapeMargin));
    return path;
}

double ObjectItem::pixelSize() const
{
    const QList<QGraphicsView*> views = scene() ? scene()->views() : QList<QGraphicsView*>();
    const double scale = views.isEmpty() ? 1 : views.first()->transform().m11();
    // Millimetres per screen pixel of the first view, capped so a handle's side, handlePixels
    // times this, never exceeds boundsMargin; without a view the scale counts as 1.
    return std::min(1 / scale, boundsMargin / handlePixels);
}

QRectF ObjectItem::handleRect(int handle) const
{
    const double x[] = {m_rect.left(), m_rect.center().x(), m_rect.right()};
    const double y[] = {m_rect.top(), m_rect.center().y(), m_rect.bottom()};
    // Handles run clockwise from the top-left: 0 top-left, 1 top, 2 top-right, 3 right, 4
    // bottom-right, 5 bottom, 6 bottom-left, 7 left.
    static constexpr int columns[] = {0, 1, 2, 2, 2, 1, 0, 0};
    static constexpr int rows[] = {0, 0, 0, 1, 2, 2, 2, 1};
    const double side = handlePixels * pixelSize();
    return {x[columns[handle]] - side / 2, y[rows[handle]] - side / 2, side, side};
}

int ObjectItem::handleAt(QPointF point) const
{
    if (!isSelected())
        return -1;
    // Handles are only live on a selected item; the first rectangle containing the point, in index
    // order, wins.
    for (int handle = 0; handle < 8; ++handle) {
        if (handleRect(handle).contains(point))
            return handle;
    }
    return -1;
}

void ObjectItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    inDevicePixels(*painter, [this, painter](double) {
        // The object is painted as a one-item prepared page through the same PagePainter used for
        // prepared pages.
        report::PagePainter(*painter).paint(report::PreparedPage{{designPreviewItem(m_object)}});
    });
    if (!std::holds_alternative<report::LineObject>(m_object)) {
        painter->setPen(QPen(outlineColour, 0, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(m_rect);
    }
    if (!isSelected())
        return;
    painter->setPen(QPen(handleColour, 0));
    painter->setBrush(handleColour);
    for (int handle = 0; handle < 8; ++handle)
        painter->drawRect(handleRect(handle));
}

QVariant ObjectItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // The way moved snaps, not the place: objects moved together keep their distances.
    if (change == ItemPositionChange && m_handle < 0) {
        const QPointF moved = value.toPointF() - m_origin;
        return m_origin + QPointF(m_scene.snapped(moved.x()), m_scene.snapped(moved.y()));
    }
    return QGraphicsObject::itemChange(change, value);
}

void ObjectItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    static const Qt::CursorShape cursors[] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor,   Qt::SizeBDiagCursor,
                                              Qt::SizeHorCursor,   Qt::SizeFDiagCursor, Qt::SizeVerCursor,
                                              Qt::SizeBDiagCursor, Qt::SizeHorCursor};
    const int handle = handleAt(event->pos());
    setCursor(handle < 0 ? Qt::SizeAllCursor : cursors[handle]);
}

void ObjectItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    m_scene.setCurrentBand(m_ref.band);
    // A right or middle press never grabs a handle; without a handle the base class selects and
    // moves.
    m_handle = event->button() == Qt::LeftButton ? handleAt(event->pos()) : -1;
    if (m_handle < 0)
        QGraphicsObject::mousePressEvent(event);
}

void ObjectItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (m_handle < 0) {
        QGraphicsObject::mouseMoveEvent(event);
        return;
    }
    // The pointer is mapped to parent coordinates, where the object's rectangle lives, and then
    // snapped.
    const QPointF p = mapToParent(event->pos());
    const double x = m_scene.snapped(p.x());
    const double y = m_scene.snapped(p.y());
    QRectF r = bandRect();
    // Each handle moves only its own edges, clamped so they cannot cross the opposite edge;
    // dragging handle 4 above and left of the top-left corner leaves a zero-size rectangle there.
    if (m_handle == 0 || m_handle == 6 || m_handle == 7)
        r.setLeft(std::min(x, r.right()));
    if (m_handle >= 2 && m_handle <= 4)
        r.setRight(std::max(x, r.left()));
    if (m_handle <= 2)
        r.setTop(std::min(y, r.bottom()));
    if (m_handle >= 4 && m_handle <= 6)
        r.setBottom(std::max(y, r.top()));
    prepareGeometryChange();
    m_rect = QRectF(QPointF(0, 0), r.size());
    setObjectRect(m_object, r);
    setPos(r.topLeft());
}

void ObjectItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (m_handle < 0)
        QGraphicsObject::mouseReleaseEvent(event);
    // A handle drag ends here without calling the base class, which never saw its press.
    m_handle = -1;
}

} // namespace designer
