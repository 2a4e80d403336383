/*
 * Turns a prepared report into one self-contained HTML document and writes it as UTF-8. Each page
 * becomes a div of the report's page size, holding an SVG layer whose viewBox is in millimetres;
 * PageSvg draws the fills, frames, lines, rectangles, pictures and barcodes into that layer, and
 * absolutely placed divs follow it for the text lines. Pictures are embedded as PNG data URLs, so
 * no image files are needed beside the document.
 */
#include "printing/html_export.h"

#include "printing/export_file.h"

#include <QBuffer>

namespace report {

namespace {

QString mm(double value)
{
    // Fixed two decimals, e.g. 10 gives 10.00, for every number written into coordinates and
    // sizes.
    return QString::number(value, 'f', 2);
}

QString colour(const QColor& c)
{
    // The #rrggbb form, so any alpha in the colour is dropped.
    return c.name(QColor::HexRgb);
}

QString pngDataUrl(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

QString svgLine(QPointF from, QPointF to, double width, const QColor& c)
{
    return QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" stroke-width=\"%6\"/>")
        .arg(mm(from.x()), mm(from.y()), mm(to.x()), mm(to.y()), colour(c), mm(width));
}

QString svgRect(const QRectF& r, const QString& style)
{
    return QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" %5/>")
        .arg(mm(r.x()), mm(r.y()), mm(r.width()), mm(r.height()), style);
}

QString fillStyle(const QColor& c)
{
    return QStringLiteral("fill=\"%1\"").arg(colour(c));
}

// Collects the SVG markup of one page; pageHtml picks the add overload for each item with
// std::visit.
class PageSvg {
public:
    void add(const TextItem& item)
    {
        // A text item contributes only its fill and frame here; its lines go to textDiv.
        if (item.fill.isValid())
            m_svg += svgRect(item.rect, fillStyle(item.fill));
        const QRectF& r = item.rect;
        const FrameLines& f = item.frame;
        if (f.left)
            m_svg += svgLine(r.topLeft(), r.bottomLeft(), f.width, f.color);
        if (f.top)
            m_svg += svgLine(r.topLeft(), r.topRight(), f.width, f.color);
        if (f.right)
            m_svg += svgLine(r.topRight(), r.bottomRight(), f.width, f.color);
        if (f.bottom)
            m_svg += svgLine(r.bottomLeft(), r.bottomRight(), f.width, f.color);
    }

    void add(const LineItem& item) { m_svg += svgLine(item.from, item.to, item.width, item.color); }

    void add(const RectItem& item)
    {
        // No fill gives fill="none"; a stroke is added only for a positive line width, so a
        // zero-width rectangle draws only its fill.
        QString style = item.fill.isValid() ? fillStyle(item.fill) : QStringLiteral("fill=\"none\"");
        if (item.lineWidth > 0)
            style +=
                QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\"").arg(colour(item.lineColor), mm(item.lineWidth));
        m_svg += svgRect(item.rect, style);
    }

    void add(const PictureItem& item)
    {
        if (item.image.isNull())
            return;
        const QRectF r = item.imageRect();
        // preserveAspectRatio none stretches the image over exactly imageRect.
        m_svg += QStringLiteral("<image x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" preserveAspectRatio=\"none\" "
                                "href=\"%5\"/>")
                     .arg(mm(r.x()), mm(r.y()), mm(r.width()), mm(r.height()), pngDataUrl(item.image));
    }

    void add(const BarcodeItem& item)
    {
        // Skipped without a shape or with an empty shape size, because the viewBox below is built
        // from that size.
        if (!item.shape || item.shape->size.isEmpty())
            return;
        const BarcodeShape& shape = *item.shape;
        // A nested svg maps the shape's own units onto the item's rect; with fixedRatio it scales
        // evenly and is centred, otherwise it stretches on both axes.
        m_svg += QStringLiteral("<svg x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" viewBox=\"0 0 %5 %6\" "
                                "preserveAspectRatio=\"%7\">")
                     .arg(mm(item.rect.x()), mm(item.rect.y()), mm(item.rect.width()), mm(item.rect.height()),
                          mm(shape.size.width()), mm(shape.size.height()),
                          shape.fixedRatio ? QStringLiteral("xMidYMid meet") : QStringLiteral("none"));
        for (const QRectF& bar : shape.bars)
            m_svg += svgRect(bar, fillStyle(item.color));
        for (const auto& label : shape.labels) {
            const QString anchor = label.alignment == Qt::AlignLeft ? QStringLiteral("start")
                : label.alignment == Qt::AlignRight                 ? QStringLiteral("end")
                                                                    : QStringLiteral("middle");
            // Label text is escaped like the text lines, so '<' or '&' in the data stays literal
            // in the markup.
            m_svg += QStringLiteral("<text x=\"%1\" y=\"%2\" font-size=\"%3\" text-anchor=\"%4\" "
                                    "font-family=\"Liberation Sans, Arial, sans-serif\">%5</text>")
                         .arg(mm(label.baseline.x()), mm(label.baseline.y()), mm(label.fontSize), anchor,
                              label.text.toHtmlEscaped());
        }
        m_svg += QStringLiteral("</svg>");
    }

    [[nodiscard]] const QString& text() const { return m_svg; }

private:
    QString m_svg;
};

QString fontStyle(const QFont& font)
{
    QString style = QStringLiteral("font-family:'%1',sans-serif;font-size:%2pt;")
                        .arg(font.family(), QString::number(font.pointSizeF()));
    if (font.bold())
        style += QStringLiteral("font-weight:bold;");
    if (font.italic())
        style += QStringLiteral("font-style:italic;");
    if (font.underline())
        style += QStringLiteral("text-decoration:underline;");
    return style;
}

QString alignment(HAlign align)
{
    switch (align) {
    case HAlign::Left: return QStringLiteral("left");
    case HAlign::Center: return QStringLiteral("center");
    case HAlign::Right: return QStringLiteral("right");
    }
    return {};
}

QString textDiv(const TextItem& item)
{
    QStringList lines;
    for (const QString& line : item.lines)
        lines << line.toHtmlEscaped();
    // Top padding drops the first line to where lineTop(0) places it, clamped at 0; e.g. a rect
    // top of 20 with a first line top of 21.5 gives 1.50 mm.
    const double paddingTop = std::max(item.lineTop(0) - item.rect.top(), 0.0);
    // With the .t rule's white-space:pre and border-box sizing, spaces inside a line are kept and
    // the padding stays inside the given width and height.
    return QStringLiteral("<div class=\"t\" style=\"left:%1mm;top:%2mm;width:%3mm;height:%4mm;padding:%5mm %6mm 0;"
                          "line-height:%7mm;text-align:%8;color:%9;%10\">%11</div>\n")
        .arg(mm(item.rect.left()), mm(item.rect.top()), mm(item.rect.width()), mm(item.rect.height()), mm(paddingTop),
             mm(TextItem::paddingX), mm(item.lineHeight), alignment(item.hAlign), colour(item.color),
             fontStyle(item.font), lines.join(QStringLiteral("<br>")));
}

QString pageHtml(const PreparedPage& page, QSizeF size)
{
    PageSvg svg;
    QString texts;
    for (const PreparedItem& item : page.items) {
        // Every item goes to the SVG layer; text items also get a div, which comes after the SVG
        // and so paints over it.
        std::visit([&svg](const auto& i) { svg.add(i); }, item);
        if (const auto* text = std::get_if<TextItem>(&item))
            texts += textDiv(*text);
    }
    // The viewBox equals the page size in mm, so one SVG unit is one millimetre for every
    // coordinate PageSvg writes.
    return QStringLiteral("<div class=\"page\" style=\"width:%1mm;height:%2mm\">\n"
                          "<svg class=\"g\" width=\"%1mm\" height=\"%2mm\" viewBox=\"0 0 %1 %2\">%3</svg>\n"
                          "%4</div>\n")
        .arg(mm(size.width()), mm(size.height()), svg.text(), texts);
}

// break-after:page puts each page on its own printed sheet; overflow:hidden clips whatever reaches
// past a page or a text box.
const QString styleSheet =
    QStringLiteral("body{margin:0;background:#fff}"
                   ".page{position:relative;overflow:hidden;break-after:page}"
                   ".g{position:absolute;left:0;top:0}"
                   ".t{position:absolute;box-sizing:border-box;white-space:pre;overflow:hidden}");

} // namespace

QString reportToHtml(const PreparedReport& report)
{
    QString html = QStringLiteral("<!DOCTYPE html>\n<html lang=\"tr\">\n<head>\n<meta charset=\"utf-8\">\n"
                                  "<title>%1</title>\n<style>%2</style>\n</head>\n<body>\n")
                       .arg(report.name.toHtmlEscaped(), styleSheet);
    // Every page uses the report's single page size.
    for (const PreparedPage& page : report.pages)
        html += pageHtml(page, report.pageSize());
    return html + QStringLiteral("</body>\n</html>\n");
}

void exportHtml(const PreparedReport& report, const QString& path)
{
    // Encoded as UTF-8 to match the charset declared in the head.
    writeExportFile(path, reportToHtml(report).toUtf8());
}

} // namespace report
