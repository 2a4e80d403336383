/*
 * A QGraphicsView over the DesignScene that adds zoom, arrow-key moving and resizing, and dropping
 * dragged fields as bound texts. Its transform maps scene millimetres to screen pixels through the
 * logical DPI times the zoom. Keyboard and drop edits go through TemplateDocument::edit, never
 * straight to the items, and viewChanged is emitted whenever the zoom or the scroll position
 * changes.
 */
#include "printing/designer/design_view.h"

#include "printing/designer/design_items.h"
#include "printing/designer/design_operations.h"
#include "printing/designer/design_scene.h"
#include "printing/designer/template_document.h"
#include "printing/units.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QWheelEvent>

namespace designer {

namespace {

constexpr double minZoom = 0.25;
constexpr double maxZoom = 8;
constexpr double wheelZoomStep = 1.25;

} // namespace

DesignView::DesignView(DesignScene& scene, QWidget* parent)
    : QGraphicsView(&scene, parent)
    , m_scene(scene)
{
    setObjectName(QStringLiteral("designView"));
    setDragMode(RubberBandDrag);
    setRubberBandSelectionMode(Qt::IntersectsItemShape);
    setAcceptDrops(true);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    setViewportUpdateMode(FullViewportUpdate);
    // Applies the millimetre-to-pixel transform; without it the scene would draw one pixel per
    // millimetre.
    setZoom(1.0);
}

void DesignView::setZoom(double zoom)
{
    m_zoom = std::clamp(zoom, minZoom, maxZoom);
    // Pixels per millimetre are the logical DPI divided by mmPerInch, times the zoom, which is
    // clamped to 0.25 to 8.
    const double scale = m_zoom * logicalDpiX() / report::mmPerInch;
    setTransform(QTransform::fromScale(scale, scale));
    emit viewChanged();
}

QPointF DesignView::viewportPoint(QPointF mm) const
{
    return viewportTransform().map(mm);
}

// The page opens at its top-left corner, where a template starts, not at its middle.
void DesignView::showEvent(QShowEvent* event)
{
    QGraphicsView::showEvent(event);
    // Only the first show scrolls to the top-left; later shows keep the user's scroll position.
    if (m_shown)
        return;
    m_shown = true;
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

void DesignView::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down) {
        QGraphicsView::keyPressEvent(event);
        return;
    }
    TemplateDocument& document = m_scene.document();
    // With nothing selected the arrows do nothing and are not passed to the base view.
    if (document.selection().empty())
        return;
    // Ctrl gives fineStep, otherwise one grid step; each arrow sets one axis, with Left and Up
    // negative because scene y grows downward.
    const double step = event->modifiers() & Qt::ControlModifier ? fineStep : m_scene.gridStep();
    const QPointF delta(key == Qt::Key_Left        ? -step
                            : key == Qt::Key_Right ? step
                                                   : 0,
                        key == Qt::Key_Up         ? -step
                            : key == Qt::Key_Down ? step
                                                  : 0);
    // Shift turns the delta into a size change: Right widens, Down heightens, Left and Up shrink,
    // never below zero.
    if (event->modifiers() & Qt::ShiftModifier) {
        document.edit(QStringLiteral("Boyutlandır"), [&](report::ReportTemplate& t, Selection& s) {
            resizeObjects(t, s, QSizeF(delta.x(), delta.y()));
        });
    } else {
        document.edit(QStringLiteral("Taşı"),
                      [&](report::ReportTemplate& t, Selection& s) { moveObjects(t, s, delta); });
    }
}

void DesignView::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    // Each Ctrl+wheel step multiplies or divides the zoom by 1.25; a vertical delta of zero counts
    // as zooming out.
    setZoom(event->angleDelta().y() > 0 ? m_zoom * wheelZoomStep : m_zoom / wheelZoomStep);
}

void DesignView::scrollContentsBy(int dx, int dy)
{
    QGraphicsView::scrollContentsBy(dx, dy);
    // Scrolling also emits viewChanged, so anything placed with viewportPoint can follow the page.
    emit viewChanged();
}

void DesignView::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(fieldMimeType))
        event->acceptProposedAction();
}

void DesignView::dragMoveEvent(QDragMoveEvent* event)
{
    // A drag is accepted only over a band, so outside the bands no drop is offered.
    if (event->mimeData()->hasFormat(fieldMimeType) && m_scene.bandItemAt(mapToScene(event->position().toPoint())))
        event->acceptProposedAction();
    else
        event->ignore();
}

void DesignView::dropEvent(QDropEvent* event)
{
    const QPointF point = mapToScene(event->position().toPoint());
    BandItem* band = m_scene.bandItemAt(point);
    if (!band || !event->mimeData()->hasFormat(fieldMimeType)) {
        event->ignore();
        return;
    }
    // The payload is the field's expression as UTF-8 text; the drop point is made band-local and
    // snapped to the grid before the edit.
    const QString expression = QString::fromUtf8(event->mimeData()->data(fieldMimeType));
    const QPointF inBand = band->mapFromScene(point);
    const QPointF at(m_scene.snapped(inBand.x()), m_scene.snapped(inBand.y()));
    const BandRef ref = band->ref();
    m_scene.document().edit(QStringLiteral("Alan Ekle"),
                            [&](report::ReportTemplate& t, Selection& s) { addBoundText(t, s, ref, at, expression); });
    event->acceptProposedAction();
}

} // namespace designer
