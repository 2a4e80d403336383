#pragma once

#include <QWidget>

namespace designer {

class DesignView;

// A millimetre ruler along the top or the left of the view, counted from the paper's corner.
class Ruler : public QWidget {
    Q_OBJECT
public:
    static constexpr int thickness = 22;

    Ruler(Qt::Orientation orientation, DesignView& view, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Orientation m_orientation;
    DesignView& m_view;
};

} // namespace designer
