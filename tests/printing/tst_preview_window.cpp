#include "printing/preview_window.h"
#include "printing/template_reader.h"
#include "sample_invoice.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

// The preview the user prints and exports from.
class tst_preview_window : public QObject {
    Q_OBJECT

    static report::PreparedReport hundredLines()
    {
        report::ReportEngine engine;
        engine.setTemplate(report::readTemplateFile(sample_invoice::defaultTemplatePath()));
        sample_invoice::supply(engine, sample_invoice::manyLines(100));
        return engine.prepare();
    }

private slots:
    void walksThePagesAndKeepsWithinThem()
    {
        PreviewWindow preview(hundredLines());
        QVERIFY(preview.pageCount() > 1);
        preview.showPage(preview.pageCount() - 1);
        QCOMPARE(preview.pageIndex(), preview.pageCount() - 1);
        preview.showPage(preview.pageCount());
        QCOMPARE(preview.pageIndex(), preview.pageCount() - 1);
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
        QVERIFY(page->pixmap().width() > width * 3 / 2);
        preview.setZoom(100.0);
        QVERIFY(preview.zoom() <= 4.0);
    }

    void exportsThePreparedPages()
    {
        PreviewWindow preview(hundredLines());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("fatura.pdf"));
        preview.exportTo(0, pdf);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");
    }

    void anEmptyReportShowsNoPage()
    {
        PreviewWindow preview(report::ReportEngine().prepare());
        QVERIFY(preview.pageCount() <= 1);
    }
};

QTEST_MAIN(tst_preview_window)
#include "tst_preview_window.moc"
