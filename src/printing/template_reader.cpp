/*
 * Parses report-template XML into a ReportTemplate and rejects anything it does not recognise.
 * TemplateReader walks the document in one pass with QXmlStreamReader. The root's attributes give
 * the name and version, and each child element goes to a reader for the page, a plain band or a
 * data band, which then reads objects until its element closes. All attribute access goes through
 * string, number, flag and colour: each takes a fallback for an absent attribute and rejects
 * malformed or out-of-range values. Every error throws ReportError with the current line number,
 * and readTemplateFile adds the path.
 */
#include "printing/template_reader.h"

#include "printing/report_error.h"
#include "printing/template_xml_names.h"

#include <QFile>
#include <QXmlStreamReader>

#include <cmath>

namespace report {

namespace {

// Deeper nesting prints nothing a person could read, and unchecked it would exhaust the stack.
constexpr int maxDataBandDepth = 16;
// Millimetres, points and the like: beyond this a value can only be a mistake.
constexpr double maxMagnitude = 10000;
// checkPage refuses a paper side below this.
constexpr double minPaperSide = 10;

class TemplateReader {
public:
    explicit TemplateReader(const QByteArray& xml)
        : m_xml(xml)
    {
    }

    // The root's attributes are read before the child loop, because readNextStartElement moves off
    // the element that string() reads from. The error check comes after the loop, since
    // readNextStartElement returns false both at the end and on a parse error.
    ReportTemplate read()
    {
        if (!m_xml.readNextStartElement() || m_xml.name() != xml::report)
            fail(QStringLiteral("Bu dosya bir rapor şablonu değil."));
        checkVersion();
        ReportTemplate result;
        result.name = string(xml::name);
        while (m_xml.readNextStartElement())
            readReportChild(result);
        if (m_xml.hasError())
            fail(m_xml.errorString());
        return result;
    }

private:
    // lineNumber is where the reader has stopped; for an attribute error that is the element
    // carrying the attribute.
    [[noreturn]] void fail(const QString& what) const
    {
        throw ReportError(QStringLiteral("Rapor şablonu okunamadı (satır %1): %2").arg(m_xml.lineNumber()).arg(what));
    }

    // A missing or non-integer version fails. An integer outside 1..formatVersion fails with its
    // text quoted.
    void checkVersion()
    {
        const QString text = string(xml::version);
        bool ok = false;
        const int version = text.toInt(&ok);
        if (!ok)
            fail(QStringLiteral("şablonun sürümü belirtilmemiş."));
        if (version < 1 || version > ReportTemplate::formatVersion)
            fail(QStringLiteral("şablonun sürümü (%1) bu programın okuyabildiği sürüm değil.").arg(text));
    }

    // A repeated page, title, page header, summary or page footer element replaces the earlier
    // one. Each data element appends another top-level data band at depth 1.
    void readReportChild(ReportTemplate& result)
    {
        const QStringView element = m_xml.name();
        if (element == xml::page)
            readPage(result.page);
        else if (element == xml::title)
            result.title = readBand();
        else if (element == xml::pageHeader)
            result.pageHeader = readBand();
        else if (element == xml::data)
            result.dataBands.push_back(readDataBand(1));
        else if (element == xml::summary)
            result.summary = readBand();
        else if (element == xml::pageFooter)
            result.pageFooter = readBand();
        else
            unknownElement();
    }

    [[noreturn]] void unknownElement() const { fail(QStringLiteral("tanınmayan öğe <%1>.").arg(m_xml.name())); }

    // Each absent attribute falls back to a default-constructed PageSettings value, and
    // orientation accepts only the two names. skipCurrentElement consumes any children unread, so
    // the caller's loop carries on after the page element.
    void readPage(PageSettings& page)
    {
        const PageSettings defaults;
        page.paperSize = {number(xml::width, defaults.paperSize.width()),
                          number(xml::height, defaults.paperSize.height())};
        const QString orientation = string(xml::orientation, xml::portrait);
        if (orientation == xml::landscape)
            page.orientation = Orientation::Landscape;
        else if (orientation != xml::portrait)
            fail(QStringLiteral("sayfa yönü \"%1\" tanınmıyor.").arg(orientation));
        page.margins = {
            number(xml::marginLeft, defaults.margins.left()), number(xml::marginTop, defaults.margins.top()),
            number(xml::marginRight, defaults.margins.right()), number(xml::marginBottom, defaults.margins.bottom())};
        checkPage(page);
        m_xml.skipCurrentElement();
    }

    // Besides the size and sign checks, margins fail when printableRect is not a valid rectangle.
    void checkPage(const PageSettings& page) const
    {
        const QSizeF paper = page.paperSize;
        if (paper.width() < minPaperSide || paper.height() < minPaperSide)
            fail(QStringLiteral("kağıdın kenarları en az %1 mm olmalı.").arg(minPaperSide));
        const QMarginsF m = page.margins;
        if (m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0)
            fail(QStringLiteral("sayfa kenar boşlukları eksi olamaz."));
        if (!page.printableRect().isValid())
            fail(QStringLiteral("sayfa kenar boşlukları kağıda sığmıyor."));
    }

    // Height defaults to 0, and any child that is not a known object fails the read.
    Band readBand()
    {
        Band band;
        band.height = number(xml::height, 0);
        while (m_xml.readNextStartElement()) {
            if (!readObject(band.objects))
                unknownElement();
        }
        return band;
    }

    // depth is 1 for a top-level band and grows by one for each nested data element, so a
    // seventeenth level fails before recursing further. repeatHeader defaults to true. All
    // attributes are read before the loop, while the reader is still on the data element.
    DataBand readDataBand(int depth)
    {
        if (depth > maxDataBandDepth)
            fail(QStringLiteral("iç içe veri bantları en çok %1 düzey olabilir.").arg(maxDataBandDepth));
        DataBand data;
        data.dataset = string(xml::dataset);
        if (data.dataset.isEmpty())
            fail(QStringLiteral("veri bandının veri kümesi belirtilmemiş."));
        data.band.height = number(xml::height, 0);
        data.repeatHeader = flag(xml::repeatHeader, true);
        data.masterField = string(xml::masterField);
        data.detailField = string(xml::detailField);
        while (m_xml.readNextStartElement()) {
            const QStringView element = m_xml.name();
            if (element == xml::header)
                data.header = readBand();
            else if (element == xml::footer)
                data.footer = readBand();
            else if (element == xml::data)
                data.details.push_back(readDataBand(depth + 1));
            else if (!readObject(data.band.objects))
                unknownElement();
        }
        return data;
    }

    // Returns false without consuming anything for an element it does not know. Each caller can
    // then accept its own extra children first and report the rest as unknown.
    bool readObject(std::vector<ReportObject>& objects)
    {
        const QStringView element = m_xml.name();
        if (element == xml::text)
            objects.emplace_back(readText());
        else if (element == xml::line)
            objects.emplace_back(readLine());
        else if (element == xml::rect)
            objects.emplace_back(readRect());
        else if (element == xml::picture)
            objects.emplace_back(readPicture());
        else if (element == xml::barcode)
            objects.emplace_back(readBarcode());
        else
            return false;
        return true;
    }

    // An absent attribute gives 0, so an object with no width is zero wide.
    QRectF geometry()
    {
        return {number(xml::left, 0), number(xml::top, 0), number(xml::width, 0), number(xml::height, 0)};
    }

    // Every attribute must be read before readElementText, which moves the reader to the end
    // element. The element's text becomes the object's content. A point size that is zero or
    // negative fails.
    TextObject readText()
    {
        const TextObject defaults;
        TextObject t;
        t.name = string(xml::name);
        t.rect = geometry();
        t.font.family = string(xml::font, defaults.font.family);
        t.font.pointSize = number(xml::size, defaults.font.pointSize);
        if (t.font.pointSize <= 0)
            fail(QStringLiteral("yazı boyutu sıfırdan büyük olmalı."));
        t.font.bold = flag(xml::bold, defaults.font.bold);
        t.font.italic = flag(xml::italic, defaults.font.italic);
        t.font.underline = flag(xml::underline, defaults.font.underline);
        t.color = colour(xml::color, defaults.color);
        t.hAlign = horizontalAlignment();
        t.vAlign = verticalAlignment();
        t.wordWrap = flag(xml::wordWrap, defaults.wordWrap);
        t.canGrow = flag(xml::canGrow, defaults.canGrow);
        t.stretchToBand = flag(xml::stretch, defaults.stretchToBand);
        t.frame = frameLines();
        t.fill = colour(xml::fill, defaults.fill);
        t.format.number = string(xml::numberFormat, defaults.format.number);
        t.format.date = string(xml::dateFormat, defaults.format.date);
        t.format.time = string(xml::timeFormat, defaults.format.time);
        t.format.dateTime = string(xml::dateTimeFormat, defaults.format.dateTime);
        t.text = m_xml.readElementText();
        return t;
    }

    // The fallback is the left name, so an absent attribute gives HAlign::Left. An unknown value
    // throws through fail, which never returns, so no return follows it.
    HAlign horizontalAlignment()
    {
        const QString value = string(xml::align, xml::left);
        if (value == xml::left)
            return HAlign::Left;
        if (value == xml::center)
            return HAlign::Center;
        if (value == xml::right)
            return HAlign::Right;
        fail(QStringLiteral("yatay hizalama \"%1\" tanınmıyor.").arg(value));
    }

    VAlign verticalAlignment()
    {
        const QString value = string(xml::valign, xml::top);
        if (value == xml::top)
            return VAlign::Top;
        if (value == xml::center)
            return VAlign::Center;
        if (value == xml::bottom)
            return VAlign::Bottom;
        fail(QStringLiteral("dikey hizalama \"%1\" tanınmıyor.").arg(value));
    }

    // The attribute is a space-separated list of side names in any order. A repeated name is
    // harmless, and an empty or absent attribute sets no side. Width and colour are read even when
    // no side is set.
    FrameLines frameLines()
    {
        const FrameLines defaults;
        FrameLines frame;
        const QStringList sides = string(xml::frame).split(u' ', Qt::SkipEmptyParts);
        for (const QString& side : sides) {
            if (side == xml::left)
                frame.left = true;
            else if (side == xml::top)
                frame.top = true;
            else if (side == xml::right)
                frame.right = true;
            else if (side == xml::bottom)
                frame.bottom = true;
            else
                fail(QStringLiteral("çerçeve kenarı \"%1\" tanınmıyor.").arg(side));
        }
        frame.width = number(xml::frameWidth, defaults.width);
        frame.color = colour(xml::frameColor, defaults.color);
        return frame;
    }

    LineObject readLine()
    {
        const LineObject defaults;
        LineObject l;
        l.name = string(xml::name);
        l.from = {number(xml::x1, 0), number(xml::y1, 0)};
        l.to = {number(xml::x2, 0), number(xml::y2, 0)};
        l.width = number(xml::width, defaults.width);
        l.color = colour(xml::color, defaults.color);
        l.stretchToBand = flag(xml::stretch, defaults.stretchToBand);
        m_xml.skipCurrentElement();
        return l;
    }

    RectObject readRect()
    {
        const RectObject defaults;
        RectObject r;
        r.name = string(xml::name);
        r.rect = geometry();
        r.lineWidth = number(xml::lineWidth, defaults.lineWidth);
        r.lineColor = colour(xml::lineColor, defaults.lineColor);
        r.fill = colour(xml::fill, defaults.fill);
        r.stretchToBand = flag(xml::stretch, defaults.stretchToBand);
        m_xml.skipCurrentElement();
        return r;
    }

    // The body is base64 image data. An empty or whitespace-only body leaves the image null, and
    // anything loadFromData cannot decode fails. toLatin1 is enough because base64 uses only
    // ASCII.
    PictureObject readPicture()
    {
        PictureObject p;
        p.name = string(xml::name);
        p.rect = geometry();
        p.keepAspect = flag(xml::keepAspect, true);
        const QByteArray encoded = m_xml.readElementText().toLatin1();
        if (!encoded.trimmed().isEmpty() && !p.image.loadFromData(QByteArray::fromBase64(encoded)))
            fail(QStringLiteral("\"%1\" resminin verisi okunamadı.").arg(p.name));
        return p;
    }

    // type defaults to the Code128 name, and any name other than the three fails.
    BarcodeObject readBarcode()
    {
        const BarcodeObject defaults;
        BarcodeObject b;
        b.name = string(xml::name);
        b.rect = geometry();
        const QString type = string(xml::type, xml::code128);
        if (type == xml::code128)
            b.type = BarcodeType::Code128;
        else if (type == xml::qr)
            b.type = BarcodeType::QrCode;
        else if (type == xml::ean)
            b.type = BarcodeType::Ean;
        else
            fail(QStringLiteral("barkod türü \"%1\" tanınmıyor.").arg(type));
        b.showText = flag(xml::showText, defaults.showText);
        b.color = colour(xml::color, defaults.color);
        b.data = m_xml.readElementText();
        return b;
    }

    // Reads from the element the reader is on now. An absent attribute returns fallback, but a
    // present empty one returns an empty string.
    QString string(QLatin1String attribute, const QString& fallback = {}) const
    {
        const QXmlStreamAttributes attributes = m_xml.attributes();
        return attributes.hasAttribute(attribute) ? attributes.value(attribute).toString() : fallback;
    }

    double number(QLatin1String attribute, double fallback) const
    {
        const QString text = string(attribute);
        if (text.isEmpty())
            return fallback;
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!ok || !std::isfinite(value))
            fail(QStringLiteral("\"%1\" özelliğinin değeri (%2) bir sayı değil.").arg(attribute, text));
        if (std::abs(value) > maxMagnitude)
            fail(QStringLiteral("\"%1\" özelliğinin değeri (%2) çok büyük.").arg(attribute, text));
        return value;
    }

    // Accepts the two named values or 1 and 0. Empty counts as absent, and anything else fails.
    bool flag(QLatin1String attribute, bool fallback) const
    {
        const QString text = string(attribute);
        if (text.isEmpty())
            return fallback;
        if (text == xml::trueValue || text == QLatin1String("1"))
            return true;
        if (text == xml::falseValue || text == QLatin1String("0"))
            return false;
        fail(QStringLiteral("\"%1\" özelliği true ya da false olmalı.").arg(attribute));
    }

    // Empty counts as absent. Any text QColor::fromString cannot turn into a valid colour fails.
    QColor colour(QLatin1String attribute, const QColor& fallback) const
    {
        const QString text = string(attribute);
        if (text.isEmpty())
            return fallback;
        const QColor value = QColor::fromString(text);
        if (!value.isValid())
            fail(QStringLiteral("\"%1\" bir renk değil.").arg(text));
        return value;
    }

    QXmlStreamReader m_xml;
};

} // namespace

ReportTemplate readTemplate(const QByteArray& xml)
{
    return TemplateReader(xml).read();
}

// The file is read whole. A ReportError from parsing is thrown again with the path on a second
// line.
ReportTemplate readTemplateFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Rapor şablonu açılamadı: %1").arg(path));
    try {
        return readTemplate(file.readAll());
    } catch (const ReportError& error) {
        throw ReportError(QStringLiteral("%1\n%2").arg(error.message(), path));
    }
}

} // namespace report
