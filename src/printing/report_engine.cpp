/*
 * Prepares a report by opening every dataset, then laying the pages out again until the page total
 * the layout read equals the number of pages it made.
 */
#include "printing/report_engine.h"

#include "printing/ascii_names.h"
#include "printing/page_builder.h"
#include "printing/report_context.h"

#include <QDateTime>

namespace report {

namespace {

// Enough for the page count to settle: a second pass rarely changes it.
constexpr int maxPasses = 3;

} // namespace

void ReportEngine::addDataset(std::shared_ptr<ReportDataset> dataset)
{
    // A dataset whose name matches in any letter case is dropped first, so each name has one
    // entry, the newest at the end.
    std::erase_if(m_datasets, [&](const auto& d) { return sameName(d->name(), dataset->name()); });
    m_datasets.push_back(std::move(dataset));
}

PreparedReport ReportEngine::prepare()
{
    for (const auto& dataset : m_datasets)
        dataset->open();
    // One timestamp serves every pass, so printed dates and times are the same on each pass.
    const QDateTime printedAt = QDateTime::currentDateTime();
    PreparedReport report{m_template.name, m_template.page, {}};
    int totalPages = 0;
    // Pass one reads a total of 0 and makes, say, 2 pages; pass two reads 2, makes 2 and stops.
    // After the third pass, its pages are kept even if their count still differs.
    for (int pass = 0; pass < maxPasses; ++pass) {
        ReportContext context(m_datasets, m_variables, printedAt);
        context.setTotalPages(totalPages);
        report.pages = PageBuilder(m_template, context).build();
        if (int(report.pages.size()) == totalPages)
            break;
        totalPages = int(report.pages.size());
    }
    return report;
}

} // namespace report
