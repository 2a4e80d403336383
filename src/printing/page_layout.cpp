/*
 * Converts between a template's PageSettings and QPageLayout, in millimetres. pageLayoutOf gives
 * zero margins, for rendering items placed by page position. pageSetupOf carries the template's
 * margins for a page setup dialog, and pageSettingsOf reads such a layout back.
 */
#include "printing/page_layout.h"

#include <QPageSize>

namespace report {

namespace {

QPageLayout layoutWithMargins(const PageSettings& page, const QMarginsF& margins)
{
    const auto orientation = page.orientation == Orientation::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape;
    // Zero minimum margins let any template margin down to zero be accepted.
    return QPageLayout(QPageSize(page.paperSize, QPageSize::Millimeter), orientation, margins, QPageLayout::Millimeter,
                       QMarginsF(0, 0, 0, 0));
}

} // namespace

QPageLayout pageLayoutOf(const PageSettings& page)
{
    return layoutWithMargins(page, QMarginsF(0, 0, 0, 0));
}

QPageLayout pageSetupOf(const PageSettings& page)
{
    return layoutWithMargins(page, page.margins);
}

PageSettings pageSettingsOf(const QPageLayout& layout)
{
    PageSettings page;
    // The paper size is read from the page size itself; the orientation is carried separately.
    page.paperSize = layout.pageSize().size(QPageSize::Millimeter);
    page.orientation = layout.orientation() == QPageLayout::Landscape ? Orientation::Landscape : Orientation::Portrait;
    page.margins = layout.margins(QPageLayout::Millimeter);
    return page;
}

} // namespace report
