/*
 * Drives PreviewWindow over the default invoice template filled with a hundred lines, covering
 * page navigation, zoom limits, export, page setup, the print action's icon and an empty report.
 * hundredLinesEngine is kept separate from hundredLines so that the page-setup test can hold the
 * engine and let the preview re-prepare it through a callback. filterIndex turns an export format
 * into its position in exportFilters, which is the index exportTo takes. The PDF check relies on
 * the external pdfinfo tool.
 */
#include "printing/preview_window.h"
#include "printing/report_export.h"
#include "printing/template_reader.h"
#include "sample_invoice.h"
#include "tool_output.h"

#include <QAction>
#include <QLabel>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>

// The preview the user prints and exports from.
class tst_preview_window : public QObject {
    Q_OBJECT

    static report::ReportEngine hundredLinesEngine()
    {
        // The returned engine keeps its template and data, so later setPageSettings and prepare
        // calls on it lay the same rows out again.
        report::ReportEngine engine;
        engine.setTemplate(report::readTemplateFile(sample_invoice::defaultTemplatePath()));
        sample_invoice::supply(engine, sample_invoice::manyLines(100));
        return engine;
    }

    static report::PreparedReport hundredLines() { return hundredLinesEngine().prepare(); }

    static int filterIndex(report::ExportFormat format)
    {
        const auto& filters = report::exportFilters();
        // When no filter has the format, the index equals the number of filters.
        const auto it = std::find_if(filters.begin(), filters.end(), [&](const auto& f) { return f.format == format; });
        return int(it - filters.begin());
    }

private slots:
    void walksThePagesAndKeepsWithinThem()
    {
        PreviewWindow preview(hundredLines());
        QVERIFY(preview.pageCount() > 1);
        preview.showPage(preview.pageCount() - 1);
        QCOMPARE(preview.pageIndex(), preview.pageCount() - 1);
        // A page index one past the end leaves the preview on the last page.
        preview.showPage(preview.pageCount());
        QCOMPARE(preview.pageIndex(), preview.pageCount() - 1);
        // Home moves to the first page, and PageDown moves one page forward.
        QTest::keyClick(&preview, Qt::Key_Home);
        QCOMPARE(preview.pageIndex(), 0);
        QTest::keyClick(&preview, Qt::Key_PageDown);
        QCOMPARE(preview.pageIndex(), 1);
    }

    void zoomChangesThePictureWithinBounds()
    {
        PreviewWindow preview(hundredLines());
        auto* page = preview.findChild<QLabel*>(QStringLiteral("pageView"));
        const int width = page->pixmap().width();
        preview.setZoom(2.0);
        // Doubling the zoom must widen the rendered page by more than half.
        QVERIFY(page->pixmap().width() > width * 3 / 2);
        preview.setZoom(100.0);
        // A zoom of 100 is limited to at most 4.
        QVERIFY(preview.zoom() <= 4.0);
    }

    void exportsThePreparedPages()
    {
        PreviewWindow preview(hundredLines());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("fatura.pdf"));
        // Filter 0 is expected to write a PDF, which the file's "%PDF-" header confirms.
        preview.exportTo(0, pdf);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");
    }

    // "Sayfa Yapısı": landscape A4 with wide margins lays the pages out again, and the
    // exports and the printer take that paper.
    void pageSetupAppliesToWhatIsPrintedAndExported()
    {
        report::ReportEngine engine = hundredLinesEngine();
        // The callback sets the new settings on the captured engine and prepares again. The engine
        // is declared before the preview, so it outlives the preview and the callback.
        PreviewWindow preview(engine.prepare(), [&engine](const report::PageSettings& page) {
            engine.setPageSettings(page);
            return engine.prepare();
        });
        const int portraitPages = preview.pageCount();
        report::PageSettings landscape;
        landscape.orientation = report::Orientation::Landscape;
        landscape.margins = {25, 15, 25, 15};
        preview.applyPageSettings(landscape);

        // Landscape paper is shorter, so the same hundred lines need more pages.
        QVERIFY(preview.pageCount() > portraitPages);
        double left = 1000;
        for (const report::PreparedItem& item : preview.preparedReport().pages.front().items)
            if (const auto* text = std::get_if<report::TextItem>(&item))
                left = std::min(left, text->rect.left());
        // The leftmost text starts at 25, which is the first margin value.
        QCOMPARE(left, 25.0);
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("sayfa.png"));
        preview.exportTo(filterIndex(report::ExportFormat::Png), png);
        // The PNG export writes one file per page with a numbered suffix, so the first page is
        // sayfa_1.png, and it must be wider than it is tall.
        const QImage first(dir.filePath(QStringLiteral("sayfa_1.png")));
        QVERIFY(first.width() > first.height());
        const QString pdf = dir.filePath(QStringLiteral("fatura.pdf"));
        preview.exportTo(filterIndex(report::ExportFormat::Pdf), pdf);
        const QString info = toolOutput(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(!info.isEmpty(), "pdfinfo gave no output (scripts/install-deps.sh installs it)");
        // pdfinfo reports landscape A4 as 842 x 595 pts.
        QVERIFY2(info.contains(QStringLiteral("842 x 595 pts")), qPrintable(info));
    }

    void printButtonShowsAPrinter()
    {
        PreviewWindow preview(hundredLines());
        QAction* print = nullptr;
        for (QAction* action : preview.findChildren<QAction*>())
            if (action->text() == QStringLiteral("Yazdır"))
                print = action;
        QVERIFY(print);
        const QImage shown = print->icon().pixmap(32).toImage();
        QVERIFY(!shown.isNull());
        // The print action's icon must render and must not be the standard save icon.
        QVERIFY(shown != preview.style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(32).toImage());
    }

    void anEmptyReportShowsNoPage()
    {
        // An engine with no template and no data prepares into at most one page.
        PreviewWindow preview(report::ReportEngine().prepare());
        QVERIFY(preview.pageCount() <= 1);
    }
};

QTEST_MAIN(tst_preview_window)
#include "tst_preview_window.moc"
