#pragma once

#include "printing/barcode_shape.h"
#include "printing/report_template.h"
#include "printing/report_value.h"

#include <QFont>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

// Pages laid out and filled, ready for any renderer. Positions are millimetres from
// the top-left corner of the paper.
namespace report {

struct TextItem {
    static constexpr double paddingX = 0.5;
    static constexpr double paddingY = 0.25;

    QRectF rect;
    QString text;      // the whole text as evaluated
    QStringList lines; // the lines that fit, as broken for print
    double lineHeight = 0;
    QFont font;
    QColor color = Qt::black;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wordWrap = true;
    FrameLines frame;
    QColor fill;
    std::optional<ReportValue> soleValue; // when the text is one expression
    QString numberFormat;

    // Where a line of the given width starts, and where line `index` has its top.
    [[nodiscard]] double lineLeft(double lineWidth) const;
    [[nodiscard]] double lineTop(int index) const;
};

struct LineItem {
    QPointF from;
    QPointF to;
    double width = 0.2;
    QColor color = Qt::black;
};

struct RectItem {
    QRectF rect;
    double lineWidth = 0.2;
    QColor lineColor = Qt::black;
    QColor fill;
};

struct PictureItem {
    QRectF rect;
    QImage image;
    bool keepAspect = true;

    // The part of `rect` the image covers.
    [[nodiscard]] QRectF imageRect() const;
};

struct BarcodeItem {
    QRectF rect;
    std::shared_ptr<const BarcodeShape> shape;
    QColor color = Qt::black;
};

using PreparedItem = std::variant<TextItem, LineItem, RectItem, PictureItem, BarcodeItem>;

struct PreparedPage {
    std::vector<PreparedItem> items;
};

struct PreparedReport {
    QString name;
    PageSettings page;
    std::vector<PreparedPage> pages;

    [[nodiscard]] QSizeF pageSize() const { return page.pageSize(); }
};

} // namespace report
