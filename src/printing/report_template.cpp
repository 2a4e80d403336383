/*
 * Derives page geometry from paper and orientation, turns a font style into a QFont, and gathers
 * the distinct font families of the text objects in every band of a template, nested detail bands
 * included.
 */
#include "printing/report_template.h"

namespace report {

namespace {

// Only text objects carry a font; a family already in the list is not added again.
void collectFamilies(const Band& band, QStringList& families)
{
    for (const ReportObject& object : band.objects) {
        if (const auto* text = std::get_if<TextObject>(&object)) {
            if (!families.contains(text->font.family))
                families << text->font.family;
        }
    }
}

void collectFamilies(const std::optional<Band>& band, QStringList& families)
{
    if (band)
        collectFamilies(*band, families);
}

// Recurses into the details, so families stay in first-use order.
void collectFamilies(const DataBand& data, QStringList& families)
{
    collectFamilies(data.header, families);
    collectFamilies(data.band, families);
    collectFamilies(data.footer, families);
    for (const DataBand& detail : data.details)
        collectFamilies(detail, families);
}

} // namespace

QSizeF PageSettings::pageSize() const
{
    // Landscape swaps the sides: A4 at 210×297 becomes 297×210.
    return orientation == Orientation::Portrait ? paperSize : paperSize.transposed();
}

QRectF PageSettings::printableRect() const
{
    // With the default 10 mm margins, portrait A4 gives a 190×277 rectangle starting at (10, 10).
    return QRectF(QPointF(0, 0), pageSize()).marginsRemoved(margins);
}

QFont FontStyle::toFont() const
{
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

QStringList ReportTemplate::fontFamilies() const
{
    QStringList families;
    collectFamilies(title, families);
    collectFamilies(pageHeader, families);
    for (const DataBand& data : dataBands)
        collectFamilies(data, families);
    collectFamilies(summary, families);
    collectFamilies(pageFooter, families);
    return families;
}

} // namespace report
