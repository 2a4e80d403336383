#include "printing/page_layout.h"

#include <QPageSize>

namespace report {

QPageLayout pageLayoutOf(const PageSettings& page)
{
    const auto orientation =
        page.orientation == Orientation::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape;
    return QPageLayout(QPageSize(page.paperSize, QPageSize::Millimeter), orientation, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

} // namespace report
