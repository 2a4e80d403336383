/*
 * Tests that a prepared report saved to a file opens again page for page, both directly and
 * through the preview window, and that empty, foreign, damaged, newer or missing files are refused
 * with a ReportError. initTestCase builds one four-page report, three invoice pages plus a
 * hand-made page with text, rectangle, picture, two barcodes and a line, and saves it once in a
 * temporary directory. The other tests read that file or copies of its bytes. Pages are compared
 * by rendering each at 72 dpi, so any difference in drawing fails.
 */
#include "printing/barcode_encoder.h"
#include "printing/image_export.h"
#include "printing/preview_window.h"
#include "printing/report_error.h"
#include "printing/saved_report.h"
#include "printing/template_reader.h"
#include "sample_invoice.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace report;

namespace {

// Three invoice pages and a page drawn by hand with the items no template here has.
PreparedReport invoiceWithEveryItem()
{
    ReportEngine engine;
    engine.setTemplate(readTemplateFile(sample_invoice::defaultTemplatePath()));
    // 75 invoice lines fill three pages with the default template; initTestCase checks this by
    // expecting four pages once the hand-made page is added.
    sample_invoice::supply(engine, sample_invoice::manyLines(75));
    PreparedReport report = engine.prepare();
    QImage logo(30, 12, QImage::Format_ARGB32);
    // The fill colour has alpha 128, so the saved picture must keep its alpha channel for the
    // rendered pages to match.
    logo.fill(QColor(10, 120, 200, 128));
    TextItem total;
    total.rect = QRectF(20, 20, 60, 8);
    // Non-ASCII letters and the currency sign must survive saving unchanged.
    total.text = QStringLiteral("1.234,56 ₺ Çağrı");
    total.lines = QStringList{total.text};
    total.lineHeight = 5;
    total.font = QFont(QStringLiteral("Liberation Serif"), 11);
    total.font.setItalic(true);
    total.hAlign = HAlign::Right;
    total.vAlign = VAlign::Bottom;
    total.frame = {true, false, true, true, 0.5, Qt::red};
    total.fill = Qt::yellow;
    // The number behind the text is checked after opening against core::Decimal{123456, 2},
    // alongside its number pattern.
    total.soleValue = ReportValue::number({123456, 2});
    total.numberFormat = QStringLiteral("#,##0.00");
    RectItem box{QRectF(20, 40, 50, 20), 0.4, Qt::darkGreen, Qt::lightGray};
    PictureItem picture{QRectF(100, 40, 40, 40), logo, true};
    auto qr = std::make_shared<const BarcodeShape>(encodeBarcode(BarcodeType::QrCode, "Ayşe Çağlar", false));
    auto code = std::make_shared<const BarcodeShape>(encodeBarcode(BarcodeType::Code128, "A000123", true));
    report.pages.push_back(
        {{total, box, picture, BarcodeItem{QRectF(20, 90, 30, 30), qr, Qt::black},
          BarcodeItem{QRectF(60, 90, 60, 20), code, Qt::blue}, LineItem{{10, 150}, {190, 160}, 0.8, Qt::magenta}}});
    // Orientation and margins differ from the template's, so the page setup must be saved too;
    // comparePages compares it directly.
    report.page.orientation = Orientation::Landscape;
    report.page.margins = {12, 8, 14, 9};
    return report;
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    // An unreadable file gives empty bytes rather than a failure.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // On failure QVERIFY returns from this helper only, not from the test that called it.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void comparePages(const PreparedReport& opened, const PreparedReport& original)
{
    QCOMPARE(opened.pages.size(), original.pages.size());
    QCOMPARE(opened.page, original.page);
    for (int i = 0; i < int(original.pages.size()); ++i)
        QVERIFY2(renderPage(opened, i, 72) == renderPage(original, i, 72), qPrintable(QString::number(i + 1)));
}

} // namespace

class tst_saved_report : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the other functions and their data functions, so m_report and m_saved are
    // ready for all of them.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_report = invoiceWithEveryItem();
        QCOMPARE(m_report.pages.size(), size_t(4));
        m_saved = m_dir.filePath(QStringLiteral("fatura.ofr"));
        saveReport(m_report, m_saved);
    }

    void opensPageForPage()
    {
        const PreparedReport opened = openSavedReport(m_saved);
        comparePages(opened, m_report);
        QCOMPARE(opened.name, m_report.name);
        // The hand-made page is last and its text item is its first item.
        const auto& total = std::get<TextItem>(opened.pages.back().items.front());
        const core::Decimal expected{123456, 2};
        QCOMPARE(*total.soleValue->asNumber(), expected);
        QCOMPARE(total.numberFormat, QStringLiteral("#,##0.00"));
        QCOMPARE(total.font.family(), QStringLiteral("Liberation Serif"));
        QVERIFY(total.font.italic());
    }

    // "Kaydet" then "Aç" in another preview: the same pages, and no database behind them.
    void previewSavesAndOpensAgain()
    {
        const QString path = m_dir.filePath(QStringLiteral("onizleme.ofr"));
        PreviewWindow source(m_report);
        source.saveTo(path);
        // The second window starts with an empty report, so its four pages can only come from the
        // file.
        PreviewWindow other(PreparedReport{});
        other.openSaved(path);
        QCOMPARE(other.pageCount(), 4);
        comparePages(other.preparedReport(), m_report);
        // showPage takes a zero-based index, so 3 is the last of four pages.
        other.showPage(3);
        QCOMPARE(other.pageIndex(), 3);
    }

    void refusesDamagedAndForeignFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");

        // m_saved already exists here because initTestCase runs before this data function.
        const QByteArray good = bytesOf(m_saved);
        QByteArray flipped = good;
        // XOR with 0x20 changes one bit of the middle byte while keeping the length.
        flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x20);
        QByteArray newer = good;
        newer[9] = 2; // the version, after the magic
        // clang-format off
        QTest::newRow("empty")          << QByteArray()               << "ORVEK hazır rapor dosyası değil";
        QTest::newRow("a pdf")          << QByteArray("%PDF-1.4\n%")  << "ORVEK hazır rapor dosyası değil";
        // The first eight bytes alone: the magic is there but nothing after it.
        QTest::newRow("magic only")     << good.left(8)               << "bozuk";
        QTest::newRow("cut short")      << good.left(good.size() / 3) << "bozuk";
        QTest::newRow("one bit off")    << flipped                    << "bozuk";
        // A valid file with one extra byte must still be refused.
        QTest::newRow("trailing bytes") << good + "x"                 << "bozuk";
        QTest::newRow("newer version")  << newer                      << "daha yeni bir sürümüyle";
        // clang-format on
    }

    void refusesDamagedAndForeignFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        const QString path = m_dir.filePath(QStringLiteral("bozuk.ofr"));
        writeBytes(path, bytes);
        try {
            (void)openSavedReport(path);
            QFAIL("opened");
        } catch (const ReportError& e) {
            QVERIFY2(e.message().contains(error), qPrintable(e.message()));
            // The message must also name the file that was refused.
            QVERIFY(e.message().contains(path));
        }
    }

    void missingFileIsReported()
    {
        QVERIFY_THROWS_EXCEPTION(ReportError, (void)openSavedReport(m_dir.filePath(QStringLiteral("yok.ofr"))));
    }

    // A file that cannot be opened leaves the pages shown as they were.
    void previewKeepsItsPagesWhenOpeningFails()
    {
        const QString path = m_dir.filePath(QStringLiteral("yabanci.ofr"));
        // Bytes with no report header make openSaved throw.
        writeBytes(path, "not a report");
        PreviewWindow preview(m_report);
        preview.showPage(2);
        QVERIFY_THROWS_EXCEPTION(ReportError, preview.openSaved(path));
        // After the failed open the window still shows four pages and stays on the page it was on.
        QCOMPARE(preview.pageCount(), 4);
        QCOMPARE(preview.pageIndex(), 2);
    }

private:
    QTemporaryDir m_dir;
    PreparedReport m_report;
    QString m_saved;
};

QTEST_MAIN(tst_saved_report)
#include "tst_saved_report.moc"
