/*
 * Builds reports from inline XML templates with ReportEngine and reads the prepared pages back to
 * check layout. The cases cover which bands land on which page and their page numbers, a growing
 * text pushing the rest of its band down, detail rows nested under their master row, a band taller
 * than a page, and a page header reading a dataset's current row. prepare() reads the template,
 * adds the datasets in order and prepares once. texts, textsOf and find read a page's text items
 * back in item order.
 */
#include "printing/memory_dataset.h"
#include "printing/report_engine.h"
#include "printing/template_reader.h"
#include "printing/text_metrics.h"
#include "sample_invoice.h"

#include <QtTest>

using namespace report;

namespace {

// Each band says which it is, so pages can be read back.
const QByteArray bandsTemplate = R"(<report version="1">
  <title height="20"><text left="0" top="0" width="190" height="8">BAŞLIK</text></title>
  <pageHeader height="15"><text left="0" top="0" width="190" height="8">ÜST [Page]/[TotalPages]</text></pageHeader>
  <data dataset="Fr_Rapor_Alt" height="6">
    <header height="7"><text left="0" top="0" width="190" height="7">KOD</text></header>
    <text left="0" top="0" width="40" height="6">[Fr_Rapor_Alt."STOK_KODU"]</text>
    <footer height="6"><text left="0" top="0" width="190" height="6">ARA</text></footer>
  </data>
  <summary height="30"><text left="0" top="0" width="190" height="8">ÖZET</text></summary>
  <pageFooter height="10"><text left="0" top="2" width="190" height="8">ALT [Page] / [Pages]</text></pageFooter>
</report>)";

// Only text items are kept, in page order, so line items do not shift the positions the tests
// compare.
std::vector<const TextItem*> texts(const PreparedPage& page)
{
    std::vector<const TextItem*> result;
    for (const PreparedItem& item : page.items) {
        if (const auto* text = std::get_if<TextItem>(&item))
            result.push_back(text);
    }
    return result;
}

QStringList textsOf(const PreparedPage& page)
{
    QStringList result;
    for (const TextItem* text : texts(page))
        result << text->text;
    return result;
}

// Returns the first item whose whole text matches, or nullptr when none does.
const TextItem* find(const PreparedPage& page, const QString& text)
{
    for (const TextItem* item : texts(page)) {
        if (item->text == text)
            return item;
    }
    return nullptr;
}

PreparedReport prepare(const QByteArray& xml, const std::vector<std::shared_ptr<ReportDataset>>& datasets)
{
    ReportEngine engine;
    engine.setTemplate(readTemplate(xml));
    for (const auto& dataset : datasets)
        engine.addDataset(dataset);
    return engine.prepare();
}

} // namespace

class tst_pagination : public QObject {
    Q_OBJECT
private slots:
    void hundredLinesRunOverPages()
    {
        // The hundred rows must spill over several pages, which gives each per-page band rule
        // something to check.
        const PreparedReport report = prepare(bandsTemplate, {sample_invoice::manyLines(100)});
        const int pageCount = int(report.pages.size());
        QVERIFY(pageCount > 1);

        QStringList rows;
        for (int i = 0; i < pageCount; ++i) {
            const PreparedPage& page = report.pages[size_t(i)];
            const QStringList all = textsOf(page);
            const QString number = QString::number(i + 1);
            // The title appears on the first page only, and the page header appears on every page
            // with its page number and the total page count. The data header KOD repeats on each
            // page, while the summary and the data footer ARA appear only on the last page.
            QCOMPARE(all.count("BAŞLIK"), i == 0 ? 1 : 0);
            QCOMPARE(all.count(QStringLiteral("ÜST %1/%2").arg(number).arg(pageCount)), 1);
            QCOMPARE(all.count("KOD"), 1);
            QCOMPARE(all.count("ÖZET"), i == pageCount - 1 ? 1 : 0);
            QCOMPARE(all.count("ARA"), i == pageCount - 1 ? 1 : 0);
            const TextItem* footer = find(page, QStringLiteral("ALT %1 / %2").arg(number).arg(pageCount));
            QVERIFY(footer);
            // The page-footer text sits at top 2 with height 8 in a 10-high band, so it reaches
            // the band's bottom edge at 287.
            QCOMPARE(footer->rect.bottom(), 287.0);
            for (const TextItem* text : texts(page)) {
                if (text->text.startsWith(u"H-")) {
                    rows << text->text;
                    // The footer band starts 2 above its text's top, so every data row must end at
                    // or above that band start. The 0.001 allows for floating-point error.
                    QVERIFY(text->rect.bottom() <= footer->rect.top() - 2 + 0.001);
                }
            }
        }
        // Across all pages every row appears once in the count, beginning with H-001 and ending
        // with H-100, and the order stays sorted from page to page.
        QCOMPARE(rows.size(), 100);
        QCOMPARE(rows.front(), QStringLiteral("H-001"));
        QCOMPARE(rows.back(), QStringLiteral("H-100"));
        QVERIFY(std::is_sorted(rows.begin(), rows.end()));
    }

    void growingTextPushesWhatIsBelow()
    {
        const QByteArray xml = R"(<report version="1">
          <data dataset="Fr_Rapor_Alt" height="6">
            <text left="0" top="0" width="30" height="6" canGrow="true">[Fr_Rapor_Alt."STOK_ADI"]</text>
            <text left="30" top="0" width="20" height="6" stretch="true" frame="left right">[Line]</text>
            <line x1="0" y1="6" x2="50" y2="6"/>
          </data>
        </report>)";
        // The first name is far longer than 30 wide so that it wraps, and "Kısa" is short enough
        // to fit on one line.
        auto lines = std::make_shared<MemoryDataset>("Fr_Rapor_Alt", QStringList{"STOK_ADI"});
        const QString longName = QStringLiteral("Yoğun bakım yatış ücreti ve günlük hemşirelik hizmeti");
        lines->addRow({ReportValue::text(longName)});
        lines->addRow({ReportValue::text("Kısa")});
        const PreparedPage page = prepare(xml, {lines}).pages.front();

        // Items come in layout order: the grown text, the stretched text, the separator line, then
        // the second row's first text.
        const auto& grown = std::get<TextItem>(page.items[0]);
        const auto& stretched = std::get<TextItem>(page.items[1]);
        const auto& separator = std::get<LineItem>(page.items[2]);
        const auto& next = std::get<TextItem>(page.items[3]);
        const QFont font = grown.font;
        // The expected wrap is measured with the item's own font over the object width minus the
        // left and right padding.
        const int lineCount = int(text_metrics::lines(longName, font, 30 - 2 * TextItem::paddingX, true).size());
        QVERIFY(lineCount > 2);
        QCOMPARE(grown.lines.size(), lineCount);
        // For example, with three lines the height is three line heights plus the top and bottom
        // padding.
        const double height = lineCount * text_metrics::lineHeight(font) + 2 * TextItem::paddingY;
        QCOMPARE(grown.rect.height(), height);
        // The stretched object and the separator follow the grown height instead of keeping the
        // band's 6.
        QCOMPARE(stretched.rect.bottom(), grown.rect.bottom());
        QCOMPARE(separator.from.y(), grown.rect.bottom());
        QCOMPARE(next.text, QStringLiteral("Kısa"));
        // The next row starts where the grown row ends and keeps the band's height of 6.
        QCOMPARE(next.rect.top(), grown.rect.bottom());
        QCOMPARE(next.rect.height(), 6.0);
    }

    void detailRowsFollowTheirMaster()
    {
        const QByteArray xml = R"(<report version="1">
          <data dataset="Fr_Rapor_Ust" height="6">
            <text left="0" top="0" width="50" height="6">[Fr_Rapor_Ust."EVRAK_NO"]</text>
            <data dataset="Fr_Rapor_Alt" height="5" masterField="ID" detailField="FATURA_ID">
              <header height="5"><text left="5" top="0" width="40" height="5">satırlar</text></header>
              <text left="5" top="0" width="40" height="5">[Fr_Rapor_Alt."STOK_ADI"] [Line]</text>
            </data>
          </data>
        </report>)";
        auto headers = std::make_shared<MemoryDataset>("Fr_Rapor_Ust", QStringList{"ID", "EVRAK_NO"});
        headers->addRow({ReportValue::integer(1), ReportValue::text("A-1")});
        headers->addRow({ReportValue::integer(2), ReportValue::text("A-2")});
        headers->addRow({ReportValue::integer(3), ReportValue::text("A-3")});
        auto lines = std::make_shared<MemoryDataset>("Fr_Rapor_Alt", QStringList{"FATURA_ID", "STOK_ADI"});
        lines->addRow({ReportValue::integer(2), ReportValue::text("muayene")});
        lines->addRow({ReportValue::integer(1), ReportValue::text("tahlil")});
        lines->addRow({ReportValue::integer(2), ReportValue::text("röntgen")});
        const PreparedPage page = prepare(xml, {headers, lines}).pages.front();
        QCOMPARE(textsOf(page),
                 (QStringList{"A-1", "satırlar", "tahlil 1", "A-2", "satırlar", "muayene 1", "röntgen 2", "A-3"}));
    }

    void bandTallerThanAPageStillPrints()
    {
        const QByteArray xml = R"(<report version="1">
          <data dataset="Fr_Rapor_Alt" height="400">
            <text left="0" top="0" width="40" height="6">[Fr_Rapor_Alt."STOK_KODU"]</text>
          </data>
        </report>)";
        const PreparedReport report = prepare(xml, {sample_invoice::manyLines(3)});
        QCOMPARE(report.pages.size(), size_t(3));
        QCOMPARE(textsOf(report.pages[2]), QStringList{"H-003"});
    }

    void headerFieldsReadTheCurrentRow()
    {
        const QByteArray xml = R"(<report version="1">
          <pageHeader height="6"><text left="0" top="0" width="50" height="6">[Fr_Rapor_Ust."EVRAK_NO"]</text></pageHeader>
        </report>)";
        auto headers = std::make_shared<MemoryDataset>("Fr_Rapor_Ust", QStringList{"EVRAK_NO"});
        headers->addRow({ReportValue::text("A-1")});
        headers->addRow({ReportValue::text("A-2")});
        // Selecting row 1 makes a header field outside any data band print the second row, A-2.
        headers->setCurrentRow(1);
        QCOMPARE(textsOf(prepare(xml, {headers}).pages.front()), QStringList{"A-2"});
    }
};

QTEST_MAIN(tst_pagination)
#include "tst_pagination.moc"
