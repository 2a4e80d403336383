#pragma once

#include "printing/value_format.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>
#include <vector>

// A band report template. All lengths are millimetres; object positions are relative
// to the top-left corner of their band, bands start at the left margin.
namespace report {

inline const QString defaultFontFamily = QStringLiteral("Liberation Sans");

enum class Orientation { Portrait, Landscape };

struct PageSettings {
    QSizeF paperSize{210, 297}; // A4, given portrait
    Orientation orientation = Orientation::Portrait;
    QMarginsF margins{10, 10, 10, 10};

    [[nodiscard]] QSizeF pageSize() const;
    [[nodiscard]] QRectF printableRect() const;

    friend bool operator==(const PageSettings&, const PageSettings&) = default;
};

struct FontStyle {
    QString family = defaultFontFamily;
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    [[nodiscard]] QFont toFont() const;

    friend bool operator==(const FontStyle&, const FontStyle&) = default;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct FrameLines {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    double width = 0.2;
    QColor color = Qt::black;

    [[nodiscard]] bool any() const { return left || top || right || bottom; }

    friend bool operator==(const FrameLines&, const FrameLines&) = default;
};

// Literal text with bracketed expressions: "Tarih: [Fr_Rapor_Ust."TARIH"]".
struct TextObject {
    QString name;
    QRectF rect;
    QString text;
    FontStyle font;
    QColor color = Qt::black;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wordWrap = true;
    bool canGrow = false;
    bool stretchToBand = false; // reaches the bottom of a band that grew
    FrameLines frame;
    QColor fill; // invalid: transparent
    ValueFormat format;

    friend bool operator==(const TextObject&, const TextObject&) = default;
};

struct LineObject {
    QString name;
    QPointF from;
    QPointF to;
    double width = 0.2;
    QColor color = Qt::black;
    bool stretchToBand = false; // the lower end follows a band that grew

    friend bool operator==(const LineObject&, const LineObject&) = default;
};

struct RectObject {
    QString name;
    QRectF rect;
    double lineWidth = 0.2; // 0: no border
    QColor lineColor = Qt::black;
    QColor fill;
    bool stretchToBand = false;

    friend bool operator==(const RectObject&, const RectObject&) = default;
};

struct PictureObject {
    QString name;
    QRectF rect;
    QImage image;
    bool keepAspect = true;

    friend bool operator==(const PictureObject&, const PictureObject&) = default;
};

enum class BarcodeType { Code128, QrCode, Ean };

struct BarcodeObject {
    QString name;
    QRectF rect;
    BarcodeType type = BarcodeType::Code128;
    QString data; // text with bracketed expressions, like a text object
    bool showText = true;
    QColor color = Qt::black;

    friend bool operator==(const BarcodeObject&, const BarcodeObject&) = default;
};

using ReportObject = std::variant<TextObject, LineObject, RectObject, PictureObject, BarcodeObject>;

struct Band {
    double height = 0;
    std::vector<ReportObject> objects;

    friend bool operator==(const Band&, const Band&) = default;
};

// A band printed once per row of a dataset. A nested data band prints the rows of its
// own dataset under every row of this one; with link fields only the rows whose
// `detailField` equals this row's `masterField`.
struct DataBand {
    QString dataset;
    Band band;
    std::optional<Band> header;
    std::optional<Band> footer;
    bool repeatHeader = true; // the header again at the top of every new page
    QString masterField;
    QString detailField;
    std::vector<DataBand> details;

    friend bool operator==(const DataBand&, const DataBand&) = default;
};

struct ReportTemplate {
    static constexpr int formatVersion = 1;

    QString name;
    PageSettings page;
    std::optional<Band> title;      // first page, above the page header
    std::optional<Band> pageHeader; // every page
    std::vector<DataBand> dataBands;
    std::optional<Band> summary;    // once, after all data
    std::optional<Band> pageFooter; // bottom of every page

    // Font families its text objects ask for, each once.
    [[nodiscard]] QStringList fontFamilies() const;

    friend bool operator==(const ReportTemplate&, const ReportTemplate&) = default;
};

} // namespace report
