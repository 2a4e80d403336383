#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

namespace report {

// An encoded symbol as vector shapes in the encoder's own units, drawn scaled into
// the object's rectangle so that PDFs stay sharp at any zoom.
struct BarcodeShape {
    struct Hexagon {
        QPointF centre;
        double diameter = 0;
        int rotation = 0;
    };
    struct Circle {
        QPointF centre;
        double diameter = 0;
        double ringWidth = 0; // 0: a filled dot
        bool background = false;
    };
    struct Label {
        QPointF baseline;
        double fontSize = 0;
        Qt::Alignment alignment = Qt::AlignHCenter;
        QString text;
    };

    QSizeF size;
    bool fixedRatio = false; // two-dimensional symbols keep square modules
    std::vector<QRectF> bars;
    std::vector<Hexagon> hexagons;
    std::vector<Circle> circles;
    std::vector<Label> labels;
};

} // namespace report
