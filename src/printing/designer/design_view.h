#pragma once

#include <QGraphicsView>

namespace designer {

class DesignScene;

// The scene on screen: zoom, arrow keys that move (Shift: resize, Ctrl: fine steps),
// a rubber band for selecting, and data tree fields dropped onto a band.
class DesignView : public QGraphicsView {
    Q_OBJECT
public:
    static constexpr double fineStep = 0.1; // mm

    explicit DesignView(DesignScene& scene, QWidget* parent = nullptr);

    [[nodiscard]] double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    // Where a millimetre of the page lands on the viewport, for the rulers.
    [[nodiscard]] QPointF viewportPoint(QPointF mm) const;

signals:
    void viewChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    DesignScene& m_scene;
    double m_zoom = 1.0;
    bool m_shown = false;
};

// The mime type of a field or variable dragged from the data tree: its bracketed expression.
inline constexpr char fieldMimeType[] = "application/x-orvek-report-expression";

} // namespace designer
