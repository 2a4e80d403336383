/*
 * Lays out a template's bands down the pages in one pass. build starts the first page, prints each
 * top-level data band (recursing into its detail bands), adds the summary and closes the last
 * page. startPage places the title (first page only), the page header and any repeated data
 * headers. It also lays out the page footer in advance, to know how far the body may run;
 * finishPage puts that footer at the bottom. Every band passes through ensureRoom and then place,
 * which moves its items onto the current page, advances m_y and counts it against the band limit.
 */
#include "printing/page_builder.h"

#include "printing/report_error.h"

#include <QLocale>

namespace report {

namespace {

// The tolerance keeps rounding in band heights from pushing a band that exactly fits onto the next
// page.
constexpr double tolerance = 0.01;

bool sameKey(const ReportValue& a, const ReportValue& b)
{
    // Two numbers are compared as numbers, so 5 and 5.0 match; any other pair is compared as text.
    if (a.asNumber() && b.asNumber())
        return *a.asNumber() == *b.asNumber();
    return a.asText() == b.asText();
}

int requiredField(const ReportDataset& dataset, const QString& field)
{
    const int index = dataset.fieldIndex(field);
    if (index < 0) {
        throw ReportError(
            QStringLiteral("Raporda adı geçen \"%1\" alanı \"%2\" veri kümesinde yok.").arg(field, dataset.name()));
    }
    return index;
}

QString tooLarge(int limit, const QString& what)
{
    return QStringLiteral("Rapor en çok %1 %2 olabilir; bu şablon daha fazlasını üretiyor. "
                          "Şablondaki veri bantlarını (iç içe olanları) denetleyin.")
        .arg(QLocale(QLocale::Turkish, QLocale::Turkey).toString(limit), what);
}

} // namespace

PageBuilder::PageBuilder(const ReportTemplate& reportTemplate, ReportContext& context)
    : m_template(reportTemplate)
    , m_context(context)
    , m_printable(reportTemplate.page.printableRect())
{
}

std::vector<PreparedPage> PageBuilder::build()
{
    // Resetting every bit of state lets the same builder build again.
    m_pages.clear();
    m_repeatedHeaders.clear();
    m_bands = 0;
    startPage();
    for (const DataBand& data : m_template.dataBands)
        printDataBand(data, nullptr, -1);
    if (m_template.summary) {
        // The summary comes after all data, on a new page if it does not fit.
        LaidOutBand summary = layoutBand(*m_template.summary, m_context);
        ensureRoom(summary.height);
        place(std::move(summary));
    }
    // The last page's footer is only added here.
    finishPage();
    return std::move(m_pages);
}

void PageBuilder::startPage()
{
    // The check comes before the page is added, so there are never more than maxPages pages.
    if (int(m_pages.size()) >= maxPages)
        throw ReportError(tooLarge(maxPages, QStringLiteral("sayfa")));
    m_pages.emplace_back();
    // The page number is set before any band on the page is laid out, so header and footer fields
    // see it.
    m_context.setPage(int(m_pages.size()));
    m_y = m_printable.top();
    if (m_pages.size() == 1 && m_template.title)
        place(layoutBand(*m_template.title, m_context));
    if (m_template.pageHeader)
        place(layoutBand(*m_template.pageHeader, m_context));
    // The footer is laid out now, while the context holds this page's number; its height fixes the
    // bottom of the body.
    m_pageFooter = m_template.pageFooter ? layoutBand(*m_template.pageFooter, m_context) : LaidOutBand();
    m_bodyBottom = m_printable.bottom() - m_pageFooter.height;
    // These are the headers of data bands still being printed that ask to repeat, outer bands
    // first.
    for (const DataBand* data : m_repeatedHeaders)
        place(layoutBand(*data->header, m_context));
    m_bodyTop = m_y;
}

void PageBuilder::finishPage()
{
    // The footer sits directly above the printable bottom.
    m_pageFooter.moveBy({m_printable.left(), m_bodyBottom});
    auto& items = m_pages.back().items;
    std::move(m_pageFooter.items.begin(), m_pageFooter.items.end(), std::back_inserter(items));
    m_pageFooter = {};
}

// A band taller than a whole page goes on the page it starts, rather than on no page.
void PageBuilder::ensureRoom(double height)
{
    // With a body from 10 to 200, m_y at 150 and a 60 mm band, 210 passes 200.01 and 150 passes
    // 10.01, so a new page starts. A 300 mm band at the body top fails the second test and is
    // placed anyway.
    if (m_y + height > m_bodyBottom + tolerance && m_y > m_bodyTop + tolerance) {
        finishPage();
        startPage();
    }
}

void PageBuilder::place(LaidOutBand band)
{
    // Headers, footers, titles and summaries all count toward the limit.
    if (++m_bands > maxBands)
        throw ReportError(tooLarge(maxBands, QStringLiteral("bant")));
    // Band items are relative to the band's top-left corner; this moves them to page coordinates.
    band.moveBy({m_printable.left(), m_y});
    auto& items = m_pages.back().items;
    std::move(band.items.begin(), band.items.end(), std::back_inserter(items));
    m_y += band.height;
}

void PageBuilder::printDataBand(const DataBand& data, const ReportDataset* master, int masterRow)
{
    const ReportDataset& rows = m_context.dataset(data.dataset);
    const std::vector<int> printed = rowsToPrint(data, rows, master, masterRow);
    if (printed.empty())
        return;
    if (data.header) {
        // The header stays with the first row.
        m_context.setRow(rows, printed.front());
        m_context.setLine(1);
        LaidOutBand header = layoutBand(*data.header, m_context);
        // Room is asked for the header and the first row together, so a header is never left alone
        // at the foot of a page.
        ensureRoom(header.height + layoutBand(data.band, m_context).height);
        place(std::move(header));
        if (data.repeatHeader)
            m_repeatedHeaders.push_back(&data);
    }
    for (size_t i = 0; i < printed.size(); ++i) {
        m_context.setRow(rows, printed[i]);
        m_context.setLine(int(i) + 1);
        LaidOutBand band = layoutBand(data.band, m_context);
        ensureRoom(band.height);
        place(std::move(band));
        for (const DataBand& detail : data.details)
            printDataBand(detail, &rows, printed[i]);
        // Detail bands set their own line numbers; this puts back the current one, so the footer
        // sees the number of rows printed.
        m_context.setLine(int(i) + 1);
    }
    // It is removed once this band's rows are done, so later pages stop repeating it.
    if (data.header && data.repeatHeader)
        m_repeatedHeaders.pop_back();
    if (data.footer) {
        LaidOutBand footer = layoutBand(*data.footer, m_context);
        ensureRoom(footer.height);
        place(std::move(footer));
    }
}

std::vector<int> PageBuilder::rowsToPrint(const DataBand& data, const ReportDataset& rows, const ReportDataset* master,
                                          int masterRow) const
{
    // Without a master and both field names, the band prints every row; nested unlinked details
    // then repeat all their rows under each master row, which the limits catch.
    const bool linked = master && !data.masterField.isEmpty() && !data.detailField.isEmpty();
    const int detailField = linked ? requiredField(rows, data.detailField) : -1;
    // The key is read once, from the current master row.
    const ReportValue key = linked ? master->value(masterRow, requiredField(*master, data.masterField)) : ReportValue();
    std::vector<int> printed;
    for (int row = 0; row < rows.rowCount(); ++row) {
        if (!linked || sameKey(rows.value(row, detailField), key))
            printed.push_back(row);
    }
    return printed;
}

} // namespace report
