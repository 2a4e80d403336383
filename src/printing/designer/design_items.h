#pragma once

#include "printing/designer/object_ref.h"

#include <QGraphicsObject>

#include <functional>

namespace designer {

class DesignScene;

// Device-independent sizes of the designer's marks, in screen pixels.
inline constexpr double handlePixels = 7;
inline constexpr double captionHeight = 5; // mm above each band for its name

// A band: its name above it, its area, and a lower edge the mouse drags to resize it.
class BandItem : public QGraphicsObject {
    Q_OBJECT
public:
    BandItem(DesignScene& scene, BandRef ref, QString caption, QSizeF size);

    [[nodiscard]] const BandRef& ref() const { return m_ref; }
    [[nodiscard]] QRectF area() const { return {QPointF(0, 0), m_size}; }
    [[nodiscard]] QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    [[nodiscard]] bool onLowerEdge(QPointF point) const;

    DesignScene& m_scene;
    BandRef m_ref;
    QString m_caption;
    QSizeF m_size;
    bool m_resizing = false;
};

// One object of a band, drawn by the page painter; selected it shows resize handles.
class ObjectItem : public QGraphicsObject {
    Q_OBJECT
public:
    ObjectItem(DesignScene& scene, ObjectRef ref, const report::ReportObject& object);

    [[nodiscard]] const ObjectRef& ref() const { return m_ref; }
    // The rectangle in the band as the item shows it now, moved or resized by the mouse.
    [[nodiscard]] QRectF bandRect() const { return m_rect.translated(pos()); }
    [[nodiscard]] QRectF boundingRect() const override;
    [[nodiscard]] QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    // Handles are numbered 0..7 clockwise from the top-left corner; -1 is none.
    [[nodiscard]] int handleAt(QPointF point) const;
    [[nodiscard]] QRectF handleRect(int handle) const;
    [[nodiscard]] double pixelSize() const;

    DesignScene& m_scene;
    ObjectRef m_ref;
    report::ReportObject m_object;
    QRectF m_rect;    // local: the object's size at the origin
    QPointF m_origin; // where the object stands in the template; moves count from here
    int m_handle = -1;
};

} // namespace designer
