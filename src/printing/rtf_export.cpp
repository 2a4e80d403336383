/*
 * Writes a prepared report as an RTF document in which each page is one paragraph holding shapes
 * placed from the page edge: text boxes, lines, rectangles and PNG pictures. RtfWriter walks the
 * pages and turns each item into shape markup. On the way it collects the fonts and colours the
 * items use. Only after the body is built does it write the header carrying the font and colour
 * tables, so those tables must be complete before header() runs. Non-ASCII characters become
 * Unicode escapes followed by a cp1254 fallback byte.
 */
#include "printing/rtf_export.h"

#include "core/cp1254.h"
#include "printing/export_file.h"
#include "printing/page_painter.h"
#include "printing/units.h"

#include <QBuffer>

#include <map>

namespace report {

namespace {

// RTF measures in twips, 1440 to the inch; this converts millimetres to twips by way of the inch.
constexpr double twipsPerMm = 1440 / mmPerInch;
// Shape line widths are in EMUs, 36000 to the millimetre, so a 0.2 mm line becomes 7200.
constexpr double emusPerMm = 36000;
// Barcodes are drawn into a bitmap at this resolution before they are embedded.
constexpr int pictureDpi = 300;
// Shape type codes, written as each shape's shapeType property.
constexpr int shapeLine = 20;
constexpr int shapeRectangle = 1;
constexpr int shapePicture = 75;
constexpr int shapeTextBox = 202;

// Rounds to the nearest whole twip; page sizes, margins and shape bounds all pass through here.
int twips(double mm)
{
    return qRound(mm * twipsPerMm);
}

// Writer reads \uN; the cp1254 byte after it serves readers that do not.
QByteArray escaped(const QString& text)
{
    QByteArray rtf;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Backslash and braces are RTF control characters, so each one gets a backslash in front.
        if (u == u'\\' || u == u'{' || u == u'}') {
            rtf += '\\';
            rtf += char(u);
        } else if (u == u'\t') {
            rtf += "\\tab ";
        } else if (u >= 0x80) {
            const QByteArray fallback = core::canEncodeCp1254(QString(c)) ? core::toCp1254(QString(c)) : "?";
            rtf += "\\u" + QByteArray::number(qint16(u)) + "\\'" + fallback.toHex();
        } else if (u >= 0x20) {
            rtf += char(u);
        }
    }
    return rtf;
}

class RtfWriter {
public:
    explicit RtfWriter(const PreparedReport& report)
        : m_report(report)
    {
        // Registering black first makes it colour table entry 1 in every document.
        colourIndex(Qt::black);
    }

    QByteArray write()
    {
        QByteArray body;
        // Each page opens with \pard\plain to reset formatting; pages after the first add \pagebb
        // so they begin on a new page. Each page closes with one \par.
        for (size_t p = 0; p < m_report.pages.size(); ++p) {
            body += p > 0 ? "\\pard\\plain\\pagebb\n" : "\\pard\\plain\n";
            for (const PreparedItem& item : m_report.pages[p].items)
                body += std::visit([this](const auto& i) { return this->item(i); }, item);
            body += "\\par\n";
        }
        // The header is built last because building the body is what fills the font and colour
        // tables it lists.
        return header() + body + "}\n";
    }

private:
    QByteArray header() const
    {
        const QSizeF size = m_report.pageSize();
        const QMarginsF& m = m_report.page.margins;
        QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1254\\deff0\\uc1\n{\\fonttbl";
        // The map iterates families by name, not by index, but each entry carries its own \f
        // number; charset 162 is Turkish.
        for (const auto& [family, index] : m_fonts)
            rtf += "{\\f" + QByteArray::number(index) + "\\fnil\\fcharset162 " + escaped(family) + ";}";
        // The leading semicolon is the empty entry 0, so the stored colours start at index 1, the
        // numbers colourIndex returned.
        rtf += "}\n{\\colortbl;";
        for (const QColor& c : m_colours)
            rtf += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue()).toLatin1();
        rtf += "}\n";
        // Paper size and margins are given in twips; \landscape is appended only for landscape
        // orientation.
        rtf += QStringLiteral("\\paperw%1\\paperh%2\\margl%3\\margr%4\\margt%5\\margb%6%7\n")
                   .arg(twips(size.width()))
                   .arg(twips(size.height()))
                   .arg(twips(m.left()))
                   .arg(twips(m.right()))
                   .arg(twips(m.top()))
                   .arg(twips(m.bottom()))
                   .arg(m_report.page.orientation == Orientation::Landscape ? QStringLiteral("\\landscape") : QString())
                   .toLatin1();
        return rtf;
    }

    // The size is read before insertion, so the first family gets \f0, the next \f1, and a family
    // seen again keeps its number.
    int fontIndex(const QString& family) { return m_fonts.try_emplace(family, int(m_fonts.size())).first->second; }

    // Colour table entries count from 1: entry 0 is the reader's automatic colour.
    int colourIndex(const QColor& colour)
    {
        // Colours are matched by RGB alone, so two colours that differ only in alpha share one
        // entry; the search is linear.
        const QRgb rgb = colour.rgb();
        for (size_t i = 0; i < m_colours.size(); ++i) {
            if (m_colours[i].rgb() == rgb)
                return int(i) + 1;
        }
        m_colours.push_back(colour);
        return int(m_colours.size());
    }

    // Produces {\sp{\sn name}{\sv value}}, one shape property.
    static QByteArray shapeProperty(const char* name, qint64 value)
    {
        return QByteArray("{\\sp{\\sn ") + name + "}{\\sv " + QByteArray::number(value) + "}}";
    }

    // Shape colours are 0xBBGGRR.
    static qint64 shapeColour(const QColor& c) { return c.red() + (c.green() << 8) + (qint64(c.blue()) << 16); }

    // One shape per item, all anchored in the page's single paragraph: frames would each
    // take a paragraph of their own, and a page of them would overflow in the reader.
    static QByteArray shape(const QRectF& bounds, int type, const QByteArray& properties, const QByteArray& text = {})
    {
        // Bounds are in twips, measured from the page edge (\shpbxpage, \shpbypage). \shpwr3 turns
        // text wrapping off, and \shpfblwtxt0 keeps the shape in front of text. Text, when given,
        // goes into a \shptxt group.
        return QStringLiteral("{\\shp{\\*\\shpinst\\shpleft%1\\shptop%2\\shpright%3\\shpbottom%4\\shpfhdr0"
                              "\\shpbxpage\\shpbxignore\\shpbypage\\shpbyignore\\shpwr3\\shpwrk0\\shpfblwtxt0")
                   .arg(twips(bounds.left()))
                   .arg(twips(bounds.top()))
                   .arg(twips(bounds.right()))
                   .arg(twips(bounds.bottom()))
                   .toLatin1()
            + shapeProperty("shapeType", type) + properties
            + (text.isEmpty() ? QByteArray() : "{\\shptxt " + text + "}") + "}}\n";
    }

    static QByteArray line(QPointF from, QPointF to, double width, const QColor& colour)
    {
        QByteArray properties =
            shapeProperty("lineColor", shapeColour(colour)) + shapeProperty("lineWidth", qRound64(width * emusPerMm));
        // A line runs from the top-left to the bottom-right corner of its box unless flipped.
        if (from.x() > to.x())
            properties += shapeProperty("fFlipH", 1);
        // A line from (50, 10) to (10, 30) gets the box 10..50 by 10..30 and fFlipH, so it is
        // drawn from the top-right to the bottom-left corner.
        if (from.y() > to.y())
            properties += shapeProperty("fFlipV", 1);
        // normalized() gives the box a positive width and height whichever way the line runs.
        return shape(QRectF(from, to).normalized(), shapeLine, properties);
    }

    static QByteArray rectangle(const QRectF& r, double lineWidth, const QColor& lineColour, const QColor& fill)
    {
        // An invalid fill colour means no fill: fFilled is 0 and no fillColor is written.
        QByteArray properties = shapeProperty("fFilled", fill.isValid() ? 1 : 0);
        if (fill.isValid())
            properties += shapeProperty("fillColor", shapeColour(fill));
        if (lineWidth > 0) {
            properties += shapeProperty("lineColor", shapeColour(lineColour))
                + shapeProperty("lineWidth", qRound64(lineWidth * emusPerMm));
        } else {
            // A width of zero or less switches the border off instead of drawing a hairline.
            properties += shapeProperty("fLine", 0);
        }
        return shape(r, shapeRectangle, properties);
    }

    QByteArray item(const TextItem& t)
    {
        QByteArray rtf;
        // Shapes are written in paint order: the fill, then the frame lines, then the text box.
        if (t.fill.isValid())
            rtf += rectangle(t.rect, 0, {}, t.fill);
        const QRectF& r = t.rect;
        const FrameLines& f = t.frame;
        if (f.left)
            rtf += line(r.topLeft(), r.bottomLeft(), f.width, f.color);
        if (f.top)
            rtf += line(r.topLeft(), r.topRight(), f.width, f.color);
        if (f.right)
            rtf += line(r.topRight(), r.bottomRight(), f.width, f.color);
        if (f.bottom)
            rtf += line(r.bottomLeft(), r.bottomRight(), f.width, f.color);
        // An item with no laid-out lines still keeps its fill and frame.
        if (t.lines.isEmpty())
            return rtf;
        return rtf + textBox(t);
    }

    // The box starts where the first line starts in print, so that vertical alignment
    // needs nothing from the reader; exact line spacing keeps the following lines in place.
    QByteArray textBox(const TextItem& t)
    {
        const double top = t.lineTop(0);
        // The width loses the horizontal padding on both sides. The height is the total of the
        // lines, kept at no less than 0.1 mm so the box never has zero height.
        const QRectF box(t.rect.left() + TextItem::paddingX, top, t.rect.width() - 2 * TextItem::paddingX,
                         std::max(t.lineHeight * double(t.lines.size()), 0.1));
        QByteArray rtf = "\\pard\\plain";
        rtf += t.hAlign == HAlign::Center ? "\\qc" : t.hAlign == HAlign::Right ? "\\qr" : "\\ql";
        // A negative \sl means exact spacing of lineHeight twips, and \slmult0 makes it an
        // absolute value rather than a multiple.
        rtf += "\\sl-" + QByteArray::number(twips(t.lineHeight)) + "\\slmult0";
        rtf += "\\f" + QByteArray::number(fontIndex(t.font.family()));
        // \fs counts half-points: 10 pt becomes 20 and 10.5 pt becomes 21.
        rtf += "\\fs" + QByteArray::number(qRound(t.font.pointSizeF() * 2));
        rtf += "\\cf" + QByteArray::number(colourIndex(t.color));
        if (t.font.bold())
            rtf += "\\b";
        if (t.font.italic())
            rtf += "\\i";
        if (t.font.underline())
            rtf += "\\ul";
        rtf += ' ';
        // The lines come already broken by the layout and are joined with \line, which breaks the
        // line without starting a new paragraph.
        for (qsizetype i = 0; i < t.lines.size(); ++i) {
            if (i > 0)
                rtf += "\\line ";
            rtf += escaped(t.lines[i]);
        }
        // The shape's inner text margins, by the property names the file format gives them.
        static constexpr const char* textMarginLeft = "dxTextLeft";
        static constexpr const char* textMarginTop = "dyTextTop";
        static constexpr const char* textMarginRight = "dxTextRight";
        static constexpr const char* textMarginBottom = "dyTextBottom";
        // Zero inner margins let the text start at the box edge, where the layout placed it.
        const QByteArray noMargins = shapeProperty(textMarginLeft, 0) + shapeProperty(textMarginTop, 0)
            + shapeProperty(textMarginRight, 0) + shapeProperty(textMarginBottom, 0);
        // The box itself is left unfilled and unframed, since fill and frame were already written
        // as shapes of their own.
        return shape(box, shapeTextBox, shapeProperty("fFilled", 0) + shapeProperty("fLine", 0) + noMargins,
                     rtf + "\\par");
    }

    QByteArray item(const LineItem& l) const { return line(l.from, l.to, l.width, l.color); }

    QByteArray item(const RectItem& r) const { return rectangle(r.rect, r.lineWidth, r.lineColor, r.fill); }

    QByteArray item(const PictureItem& p) const
    {
        // A null image writes nothing rather than an empty frame.
        if (p.image.isNull())
            return {};
        return picture(p.imageRect(), p.image);
    }

    QByteArray item(const BarcodeItem& b) const
    {
        // A barcode with no shape, an empty shape or an empty rectangle writes nothing.
        if (!b.shape || b.shape->size.isEmpty() || b.rect.isEmpty())
            return {};
        const double pixelsPerMm = pictureDpi / mmPerInch;
        // The bitmap covers the barcode rectangle at pictureDpi, and its dots-per-metre metadata
        // records that same density.
        QImage image((b.rect.size() * pixelsPerMm).toSize(), QImage::Format_ARGB32);
        image.setDotsPerMeterX(qRound(pixelsPerMm * 1000));
        image.setDotsPerMeterY(qRound(pixelsPerMm * 1000));
        // A transparent background means only the bars and the text cover whatever lies under the
        // picture.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // The painter is shifted so the item's page position lands on the image origin. The item
        // is then painted through PagePainter as a page holding only this item.
        painter.translate(-b.rect.topLeft() * pixelsPerMm);
        PagePainter(painter).paint(PreparedPage{{b}});
        painter.end();
        // The bitmap goes back into the same rectangle the barcode occupies on the page.
        return picture(b.rect, image);
    }

    static QByteArray picture(const QRectF& r, const QImage& image)
    {
        // The image is written as PNG, and its bytes go into the \pict group as hex digits.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // The result of save() is not checked; a failed encode leaves png empty.
        image.save(&buffer, "PNG");
        // \picw and \pich give the size in pixels, while \picwgoal and \pichgoal give the
        // displayed size in twips, so the reader scales the bitmap to the rectangle.
        const QByteArray pict = QStringLiteral("{\\pict\\pngblip\\picw%1\\pich%2\\picwgoal%3\\pichgoal%4\n")
                                    .arg(image.width())
                                    .arg(image.height())
                                    .arg(twips(r.width()))
                                    .arg(twips(r.height()))
                                    .toLatin1()
            + png.toHex() + "}";
        // The picture goes into the shape's pib property, and its frame line is switched off.
        return shape(r, shapePicture, shapeProperty("fLine", 0) + "{\\sp{\\sn pib}{\\sv " + pict + "}}");
    }

    const PreparedReport& m_report;
    std::map<QString, int> m_fonts;
    std::vector<QColor> m_colours;
};

} // namespace

void exportRtf(const PreparedReport& report, const QString& path)
{
    // Each export builds a new writer, so the font and colour tables start empty and hold only
    // what this report uses.
    writeExportFile(path, RtfWriter(report).write());
}

} // namespace report
