#pragma once

#include "printing/band_layout.h"
#include "printing/prepared_report.h"
#include "printing/report_context.h"
#include "printing/report_template.h"

#include <vector>

namespace report {

// One pass over the template: bands placed down the pages, a new page whenever the
// next band does not fit above the page footer.
// A template whose data bands multiply (details nested without links) could otherwise
// run for hours: past these limits preparing stops with ReportError.
class PageBuilder {
public:
    static constexpr int maxPages = 5000;
    static constexpr int maxBands = 100000;

    PageBuilder(const ReportTemplate& reportTemplate, ReportContext& context);

    [[nodiscard]] std::vector<PreparedPage> build();

private:
    void startPage();
    void finishPage();
    void ensureRoom(double height);
    void place(LaidOutBand band);
    void printDataBand(const DataBand& data, const ReportDataset* master, int masterRow);
    [[nodiscard]] std::vector<int> rowsToPrint(const DataBand& data, const ReportDataset& rows,
                                               const ReportDataset* master, int masterRow) const;

    const ReportTemplate& m_template;
    ReportContext& m_context;
    QRectF m_printable;
    std::vector<PreparedPage> m_pages;
    LaidOutBand m_pageFooter;
    int m_bands = 0;
    double m_y = 0;
    double m_bodyTop = 0;    // below this page's headers
    double m_bodyBottom = 0; // above its footer
    std::vector<const DataBand*> m_repeatedHeaders;
};

} // namespace report
