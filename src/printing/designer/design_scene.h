#pragma once

#include "printing/designer/object_ref.h"

#include <QGraphicsScene>

namespace designer {

class TemplateDocument;
class BandItem;

// The page of the template in millimetres: paper, margins, grid, the bands one below the
// other with their names, and their objects. Rebuilt from the document after every change.
class DesignScene : public QGraphicsScene {
    Q_OBJECT
public:
    explicit DesignScene(TemplateDocument& document, QObject* parent = nullptr);
    ~DesignScene() override;

    [[nodiscard]] TemplateDocument& document() { return m_document; }
    [[nodiscard]] double gridStep() const { return m_gridStep; }
    void setGridVisible(bool visible);
    [[nodiscard]] bool gridVisible() const { return m_gridVisible; }
    void setSnapToGrid(bool snap) { m_snap = snap; }
    [[nodiscard]] double snapped(double mm) const;

    // The band new objects go to: the one last clicked, else that of the selection, else the first.
    [[nodiscard]] std::optional<BandRef> currentBand() const;
    void setCurrentBand(const BandRef& band);
    // The band under a scene point, or null.
    [[nodiscard]] BandItem* bandItemAt(QPointF scenePoint) const;
    [[nodiscard]] QRectF pageRect() const { return m_pageRect; }

    // Called by the items when the mouse lets go of what it moved or resized.
    void commitObjectGeometry();
    void commitBandHeight(const BandRef& band, double height);

    void rebuild();

signals:
    void currentBandChanged();

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void syncSelectionFromItems();
    void syncSelectionToItems();

    TemplateDocument& m_document;
    QRectF m_pageRect;
    std::optional<BandRef> m_currentBand;
    double m_gridStep = 2.5;
    bool m_gridVisible = true;
    bool m_snap = true;
    bool m_rebuilding = false;
};

} // namespace designer
