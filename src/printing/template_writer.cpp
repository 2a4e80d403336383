/*
 * Serialises a ReportTemplate to indented XML in the form template_reader reads. TemplateWriter
 * emits elements in a fixed order. Most attributes are written only when they differ from a
 * default-constructed object's value, which matches the fallbacks the reader applies, so an
 * attribute left out reads back as that same default. Numbers, colours, images and carriage
 * returns each have one fixed textual form.
 */
#include "printing/template_writer.h"

#include "printing/template_xml_names.h"

#include <QBuffer>
#include <QXmlStreamWriter>

namespace report {

namespace {

QString numberText(double value)
{
    return QString::number(value, 'g', 12);
}

// Opaque colours are written as #rrggbb and all others as #aarrggbb.
QString colourText(const QColor& colour)
{
    return colour.name(colour.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

// Written in one of two formats only: an image read back from its PNG then writes the
// same bytes again, which palette and monochrome images would not.
QString imageBase64(const QImage& image)
{
    // The alpha channel decides the format, so transparency is kept.
    const QImage::Format format = image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(format).save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

class TemplateWriter {
public:
    // The writer appends to the caller's array, which must outlive the writer.
    explicit TemplateWriter(QByteArray* out)
        : m_xml(out)
    {
        m_xml.setAutoFormatting(true);
        m_xml.setAutoFormattingIndent(2);
    }

    // The version is always written, because the reader refuses a template without one. The name
    // is written only when it is non-empty.
    void write(const ReportTemplate& t)
    {
        m_xml.writeStartDocument();
        m_xml.writeStartElement(xml::report);
        m_xml.writeAttribute(xml::version, QString::number(ReportTemplate::formatVersion));
        text(xml::name, t.name, QString());
        writePage(t.page);
        writeBand(xml::title, t.title);
        writeBand(xml::pageHeader, t.pageHeader);
        for (const DataBand& data : t.dataBands)
            writeDataBand(data);
        writeBand(xml::summary, t.summary);
        writeBand(xml::pageFooter, t.pageFooter);
        m_xml.writeEndElement();
        m_xml.writeEndDocument();
    }

private:
    // Portrait is the reader's fallback, so only landscape is written. Attributes follow
    // writeEmptyElement and belong to it until the next element starts.
    void writePage(const PageSettings& page)
    {
        const PageSettings defaults;
        m_xml.writeEmptyElement(xml::page);
        number(xml::width, page.paperSize.width(), defaults.paperSize.width());
        number(xml::height, page.paperSize.height(), defaults.paperSize.height());
        if (page.orientation == Orientation::Landscape)
            m_xml.writeAttribute(xml::orientation, xml::landscape);
        number(xml::marginLeft, page.margins.left(), defaults.margins.left());
        number(xml::marginTop, page.margins.top(), defaults.margins.top());
        number(xml::marginRight, page.margins.right(), defaults.margins.right());
        number(xml::marginBottom, page.margins.bottom(), defaults.margins.bottom());
    }

    // An absent band writes nothing. A present band always writes its height, even 0.
    void writeBand(QLatin1String element, const std::optional<Band>& band)
    {
        if (!band)
            return;
        m_xml.writeStartElement(element);
        m_xml.writeAttribute(xml::height, numberText(band->height));
        writeObjects(band->objects);
        m_xml.writeEndElement();
    }

    // dataset and height are always written, and the reader fails on an empty dataset. Children go
    // in this order: header, the band's own objects, nested data bands, footer.
    void writeDataBand(const DataBand& data)
    {
        m_xml.writeStartElement(xml::data);
        m_xml.writeAttribute(xml::dataset, data.dataset);
        m_xml.writeAttribute(xml::height, numberText(data.band.height));
        flag(xml::repeatHeader, data.repeatHeader, true);
        text(xml::masterField, data.masterField, QString());
        text(xml::detailField, data.detailField, QString());
        writeBand(xml::header, data.header);
        writeObjects(data.band.objects);
        for (const DataBand& detail : data.details)
            writeDataBand(detail);
        writeBand(xml::footer, data.footer);
        m_xml.writeEndElement();
    }

    void writeObjects(const std::vector<ReportObject>& objects)
    {
        for (const ReportObject& object : objects)
            std::visit([this](const auto& o) { writeObject(o); }, object);
    }

    void geometry(const QRectF& rect)
    {
        m_xml.writeAttribute(xml::left, numberText(rect.left()));
        m_xml.writeAttribute(xml::top, numberText(rect.top()));
        m_xml.writeAttribute(xml::width, numberText(rect.width()));
        m_xml.writeAttribute(xml::height, numberText(rect.height()));
    }

    void writeObject(const TextObject& t)
    {
        const TextObject d;
        m_xml.writeStartElement(xml::text);
        text(xml::name, t.name, d.name);
        geometry(t.rect);
        text(xml::font, t.font.family, d.font.family);
        number(xml::size, t.font.pointSize, d.font.pointSize);
        flag(xml::bold, t.font.bold, d.font.bold);
        flag(xml::italic, t.font.italic, d.font.italic);
        flag(xml::underline, t.font.underline, d.font.underline);
        colour(xml::color, t.color, d.color);
        // Written only when it differs from the default. The ternary picks center or else right,
        // so this assumes the default is Left, which is also what the reader assumes when the
        // attribute is absent. The same holds for Top below.
        if (t.hAlign != d.hAlign)
            m_xml.writeAttribute(xml::align, t.hAlign == HAlign::Center ? xml::center : xml::right);
        if (t.vAlign != d.vAlign)
            m_xml.writeAttribute(xml::valign, t.vAlign == VAlign::Center ? xml::center : xml::bottom);
        flag(xml::wordWrap, t.wordWrap, d.wordWrap);
        flag(xml::canGrow, t.canGrow, d.canGrow);
        flag(xml::stretch, t.stretchToBand, d.stretchToBand);
        frame(t.frame);
        colour(xml::fill, t.fill, d.fill);
        text(xml::numberFormat, t.format.number, d.format.number);
        text(xml::dateFormat, t.format.date, d.format.date);
        text(xml::timeFormat, t.format.time, d.format.time);
        text(xml::dateTimeFormat, t.format.dateTime, d.format.dateTime);
        characters(t.text);
        m_xml.writeEndElement();
    }

    // Sides go in left, top, right, bottom order separated by spaces, the form frameLines splits.
    // With no sides, no attribute is written.
    void frame(const FrameLines& f)
    {
        const FrameLines d;
        QStringList sides;
        if (f.left)
            sides << xml::left;
        if (f.top)
            sides << xml::top;
        if (f.right)
            sides << xml::right;
        if (f.bottom)
            sides << xml::bottom;
        text(xml::frame, sides.join(u' '), QString());
        number(xml::frameWidth, f.width, d.width);
        colour(xml::frameColor, f.color, d.color);
    }

    void writeObject(const LineObject& l)
    {
        const LineObject d;
        m_xml.writeEmptyElement(xml::line);
        text(xml::name, l.name, d.name);
        m_xml.writeAttribute(xml::x1, numberText(l.from.x()));
        m_xml.writeAttribute(xml::y1, numberText(l.from.y()));
        m_xml.writeAttribute(xml::x2, numberText(l.to.x()));
        m_xml.writeAttribute(xml::y2, numberText(l.to.y()));
        number(xml::width, l.width, d.width);
        colour(xml::color, l.color, d.color);
        flag(xml::stretch, l.stretchToBand, d.stretchToBand);
    }

    void writeObject(const RectObject& r)
    {
        const RectObject d;
        m_xml.writeEmptyElement(xml::rect);
        text(xml::name, r.name, d.name);
        geometry(r.rect);
        number(xml::lineWidth, r.lineWidth, d.lineWidth);
        colour(xml::lineColor, r.lineColor, d.lineColor);
        colour(xml::fill, r.fill, d.fill);
        flag(xml::stretch, r.stretchToBand, d.stretchToBand);
    }

    // A null image writes an empty body, which the reader leaves as a null image.
    void writeObject(const PictureObject& p)
    {
        m_xml.writeStartElement(xml::picture);
        text(xml::name, p.name, QString());
        geometry(p.rect);
        flag(xml::keepAspect, p.keepAspect, true);
        if (!p.image.isNull())
            m_xml.writeCharacters(imageBase64(p.image));
        m_xml.writeEndElement();
    }

    void writeObject(const BarcodeObject& b)
    {
        const BarcodeObject d;
        m_xml.writeStartElement(xml::barcode);
        text(xml::name, b.name, d.name);
        geometry(b.rect);
        // The ternary picks qr or else ean, so this assumes the default type is Code128, which is
        // also the reader's fallback.
        if (b.type != d.type)
            m_xml.writeAttribute(xml::type, b.type == BarcodeType::QrCode ? xml::qr : xml::ean);
        flag(xml::showText, b.showText, d.showText);
        colour(xml::color, b.color, d.color);
        characters(b.data);
        m_xml.writeEndElement();
    }

    // A reader turns a bare carriage return into a line feed; as a reference it stays.
    void characters(const QString& value)
    {
        // For example, "a\rb" is written as a, then the reference &#13;, then b.
        const QStringList parts = value.split(u'\r');
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0)
                m_xml.writeEntityReference(QStringLiteral("#13"));
            m_xml.writeCharacters(parts.at(i));
        }
    }

    void text(QLatin1String attribute, const QString& value, const QString& fallback)
    {
        if (value != fallback)
            m_xml.writeAttribute(attribute, value);
    }

    // The comparison with the default is exact, so any difference is written, even one lost in 12
    // digits.
    void number(QLatin1String attribute, double value, double fallback)
    {
        if (value != fallback)
            m_xml.writeAttribute(attribute, numberText(value));
    }

    void flag(QLatin1String attribute, bool value, bool fallback)
    {
        if (value != fallback)
            m_xml.writeAttribute(attribute, value ? xml::trueValue : xml::falseValue);
    }

    // An invalid colour is never written, so it reads back as the fallback.
    void colour(QLatin1String attribute, const QColor& value, const QColor& fallback)
    {
        if (value != fallback && value.isValid())
            m_xml.writeAttribute(attribute, colourText(value));
    }

    QXmlStreamWriter m_xml;
};

} // namespace

QByteArray writeTemplate(const ReportTemplate& reportTemplate)
{
    QByteArray out;
    TemplateWriter(&out).write(reportTemplate);
    return out;
}

} // namespace report
