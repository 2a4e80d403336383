/*
 * Exports the sample invoice to each supported format and checks each file by reading it back.
 * PDFs go through pdftotext and images are loaded and sampled for ink. Text formats are decoded
 * from code page 1254 or UTF-8, xlsx sheets are pulled out with unzip, and RTF is read through
 * RtfText. initTestCase prepares one invoice into m_invoice for most slots; slots that need
 * several pages prepare their own from manyLines(100). The cell-range helpers turn references and
 * merge attributes into inclusive rectangles, so overlapping merges can be detected in both
 * spreadsheet formats.
 */
#include "core/cp1254.h"
#include "printing/image_export.h"
#include "printing/printer_output.h"
#include "printing/report_error.h"
#include "printing/report_export.h"
#include "printing/rtf_export.h"
#include "printing/template_reader.h"
#include "printing/units.h"
#include "rtf_text.h"
#include "sample_invoice.h"
#include "support/blocked_writes.h"
#include "tool_output.h"

#include <QPrinter>
#include <QXmlStreamReader>
#include <QtTest>

using namespace report;

namespace {

QString withoutSpaces(QString text)
{
    // Removes every whitespace character. Text that an extractor breaks across lines or spaces
    // differently can then still be compared.
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

PreparedReport prepareInvoice(std::shared_ptr<MemoryDataset> lines)
{
    // Uses a fresh engine on each call, loading the default template file and the sample datasets
    // with the given invoice lines.
    ReportEngine engine;
    engine.setTemplate(readTemplateFile(sample_invoice::defaultTemplatePath()));
    sample_invoice::supply(engine, std::move(lines));
    return engine.prepare();
}

struct CellRange {
    // CellRange holds inclusive, 1-based bounds, with rows in top/bottom and columns in
    // left/right.
    int top;
    int left;
    int bottom;
    int right;
};

int columnNumber(const QString& letters)
{
    // Reads the letters as base 26 with no zero digit: "A" is 1, "Z" is 26, and "AB" is 1×26+2 =
    // 28. Only upper-case A–Z give meaningful numbers.
    int number = 0;
    for (QChar c : letters)
        number = number * 26 + (c.unicode() - u'A' + 1);
    return number;
}

// "B3:D4" as numbers.
CellRange cellRange(const QString& reference)
{
    // A reference that does not match gives empty captures, so every bound comes out 0.
    static const QRegularExpression cell(QStringLiteral("^([A-Z]+)(\\d+):([A-Z]+)(\\d+)$"));
    const auto m = cell.match(reference);
    // Fields follow the struct's order (top, left, bottom, right), so "B3:D4" gives {3, 2, 4, 4}.
    return {m.captured(2).toInt(), columnNumber(m.captured(1)), m.captured(4).toInt(), columnNumber(m.captured(3))};
}

bool overlap(const CellRange& a, const CellRange& b)
{
    // The bounds are inclusive, so two ranges that share a single cell count as overlapping; for
    // example, A1:B1 and B1:C1 both cover B1.
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty array, not an error.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString cellReference(int row, int column)
{
    QString letters;
    // Inverse of columnNumber. It takes (n-1)%26 as the last letter and continues with (n-1)/26,
    // so 28 gives 'B', then n=1 gives 'A'. The result is "AB", and row 5 makes "AB5". Column 0
    // gives no letters.
    for (int n = column; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters + QString::number(row);
}

// The XML spreadsheet's cells: merged ranges and number values by reference.
struct XmlSheet {
    // One entry per Cell element, widened by its MergeDown and MergeAcross counts.
    std::vector<CellRange> ranges;
    // Values of Data elements typed Number, keyed by the reference of the Cell that holds them.
    std::map<QString, QString> numbers;
    // Text of every other Data element, in document order.
    QStringList strings;
    int rowBreaks = 0;
    // XML parser error text; empty when the document parsed to its end.
    QString error;
};

XmlSheet readXmlSheet(const QByteArray& bytes)
{
    XmlSheet sheet;
    QXmlStreamReader xml(bytes);
    int row = 0;
    QString reference;
    // Only start elements matter. A Row sets the current row and a Cell sets the reference that
    // its following Data element is filed under. A missing ss:Index, ss:MergeDown or
    // ss:MergeAcross attribute reads as 0.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const auto number = [&a](const char* name) { return a.value(QLatin1String(name)).toInt(); };
        if (xml.name() == u"Row") {
            row = number("ss:Index");
        } else if (xml.name() == u"Cell") {
            const int column = number("ss:Index");
            reference = cellReference(row, column);
            // An unmerged cell adds no extent, so its range covers only itself.
            sheet.ranges.push_back({row, column, row + number("ss:MergeDown"), column + number("ss:MergeAcross")});
        } else if (xml.name() == u"Data") {
            const bool isNumber = a.value(QLatin1String("ss:Type")) == u"Number";
            // readElementText consumes the Data element up to its end tag, so the loop resumes
            // after it.
            const QString value = xml.readElementText();
            if (isNumber)
                sheet.numbers[reference] = value;
            else
                sheet.strings << value;
        } else if (xml.name() == u"RowBreak") {
            ++sheet.rowBreaks;
        }
    }
    // The partly read sheet is still returned alongside the error, so callers check error first.
    if (xml.hasError())
        sheet.error = xml.errorString();
    return sheet;
}

// The workbook's number cells by reference.
std::map<QString, QString> xlsxNumbers(const QString& sheetXml)
{
    std::map<QString, QString> numbers;
    // Matches only a c element that has an r attribute, an optional numeric style and a v child.
    // Cells with any other attribute, such as a type, do not match, so only plain value cells are
    // collected.
    static const QRegularExpression cell(QStringLiteral("<c r=\"([A-Z]+\\d+)\"(?: s=\"\\d+\")?><v>([^<]*)</v></c>"));
    for (auto it = cell.globalMatch(sheetXml); it.hasNext();) {
        const auto m = it.next();
        numbers[m.captured(1)] = m.captured(2);
    }
    return numbers;
}

} // namespace

class tst_exporters : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // m_dir exists from construction; isValid confirms the temporary folder was actually
        // created before any slot writes into it.
        m_invoice = prepareInvoice(sample_invoice::lines());
        QVERIFY(m_dir.isValid());
    }

    void pdfCarriesTheInvoiceText()
    {
        const QString pdf = m_dir.filePath("fatura.pdf");
        exportReport(m_invoice, ExportFormat::Pdf, pdf);
        const QString text = toolOutput("pdftotext", {pdf, "-"});
        QVERIFY2(!text.isEmpty(), "pdftotext gave no output (scripts/install-deps.sh installs it)");
        QVERIFY(text.contains(sample_invoice::customerName));
        QVERIFY(text.contains(sample_invoice::grandTotalText));
        // The amount in words is compared without spaces and split at '/' into its lira and kuruş
        // halves. Each half must appear somewhere, however pdftotext breaks or spaces the words.
        const QString words = withoutSpaces(sample_invoice::grandTotalWords);
        const QString lira = words.section(u'/', 0, 0);
        const QString kurus = words.section(u'/', 1);
        QVERIFY2(withoutSpaces(text).contains(lira), qPrintable(text));
        QVERIFY(withoutSpaces(text).contains(kurus));
    }

    void imagesLoadAtTheirSize_data()
    {
        QTest::addColumn<ExportFormat>("format");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("png") << ExportFormat::Png << "png";
        QTest::newRow("jpeg") << ExportFormat::Jpeg << "jpg";
        QTest::newRow("bmp") << ExportFormat::Bmp << "bmp";
        QTest::newRow("tiff") << ExportFormat::Tiff << "tif";
    }

    void imagesLoadAtTheirSize()
    {
        QFETCH(ExportFormat, format);
        QFETCH(QString, suffix);
        const QString file = m_dir.filePath("fatura." + suffix);
        exportReport(m_invoice, format, file);
        QImage image;
        QVERIFY(image.load(file));
        // At defaultImageDpi an A4 page of 210×297 mm must map to exactly these rounded pixel
        // counts.
        const double pixelsPerMm = defaultImageDpi / mmPerInch;
        QCOMPARE(image.size(), QSize(qRound(210 * pixelsPerMm), qRound(297 * pixelsPerMm)));
        // Pages printed without their text are the classic silent failure: look for ink
        // where the customer's name goes.
        const QRect name(qRound(12 * pixelsPerMm), qRound(28 * pixelsPerMm), qRound(60 * pixelsPerMm),
                         qRound(8 * pixelsPerMm));
        // Counts pixels darker than gray 128 in a 60×8 mm box at 12 mm across and 28 mm down. More
        // than 100 such pixels means text was drawn there.
        int dark = 0;
        for (int y = name.top(); y <= name.bottom(); ++y) {
            for (int x = name.left(); x <= name.right(); ++x)
                dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
        QVERIFY(dark > 100);
    }

    void imagesOnePerPage()
    {
        const PreparedReport report = prepareInvoice(sample_invoice::manyLines(100));
        QVERIFY(report.pages.size() > 1);
        // There must be one file per page, each readable as an image. The last one is named with
        // the base name, an underscore and the page count: with N pages it is sayfa_N.png.
        const QStringList files = exportImages(report, m_dir.filePath("sayfa.png"), 30);
        QCOMPARE(files.size(), qsizetype(report.pages.size()));
        QCOMPARE(QFileInfo(files.last()).fileName(), QStringLiteral("sayfa_%1.png").arg(report.pages.size()));
        for (const QString& file : files)
            QVERIFY(!QImage(file).isNull());
    }

    void pngIsCompressed()
    {
        const QString file = m_dir.filePath("sikistirilmis.png");
        exportReport(m_invoice, ExportFormat::Png, file);
        const QImage page(file);
        // raw is the size of the page as uncompressed 24-bit pixels; the file must be under a
        // tenth of that.
        const qint64 raw = qint64(page.width()) * page.height() * 3;
        QVERIFY2(QFileInfo(file).size() * 10 < raw, qPrintable(QString::number(QFileInfo(file).size())));
    }

    void textFormatsCarryTheTotal_data()
    {
        QTest::addColumn<ExportFormat>("format");
        // Rows marked true are decoded from code page 1254, and HTML is read as UTF-8.
        QTest::addColumn<bool>("windowsCodePage");
        QTest::newRow("html") << ExportFormat::Html << false;
        QTest::newRow("csv") << ExportFormat::Csv << true;
        QTest::newRow("plain text") << ExportFormat::PlainText << true;
        QTest::newRow("dot-matrix text") << ExportFormat::DotMatrixText << true;
    }

    void textFormatsCarryTheTotal()
    {
        QFETCH(ExportFormat, format);
        QFETCH(bool, windowsCodePage);
        // Every row writes to the same path, so each export replaces the previous one.
        const QString path = m_dir.filePath("fatura.out");
        exportReport(m_invoice, format, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const QString text = windowsCodePage ? core::fromCp1254(bytes) : QString::fromUtf8(bytes);
        QVERIFY(text.contains(sample_invoice::grandTotalText));
        QVERIFY(text.contains(sample_invoice::customerName));
    }

    void csvRowsKeepTheirCells()
    {
        const QString path = m_dir.filePath("fatura.csv");
        exportReport(m_invoice, ExportFormat::Csv, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Rows end in CRLF. The expected line has nine semicolon-separated fields, with numbers in
        // Turkish form: a dot between thousands and a comma before decimals.
        const QStringList rows = core::fromCp1254(file.readAll()).split(QStringLiteral("\r\n"));
        QVERIFY(rows.contains(QStringLiteral("2;530.010;Genel anestezi;2,00;SAAT;7.839,45;0;20;15.678,90")));
        // A field holding the separator is quoted.
        QVERIFY(std::any_of(rows.begin(), rows.end(),
                            [](const QString& row) { return row.startsWith(QStringLiteral("Tanı:;\"I10 - ")); }));
    }

    void dotMatrixPagesEndInFormFeeds()
    {
        const PreparedReport report = prepareInvoice(sample_invoice::manyLines(100));
        const QString path = m_dir.filePath("fatura.prn");
        exportReport(report, ExportFormat::DotMatrixText, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // One form feed per page, and every line feed belongs to a CRLF, so the counts of '\n' and
        // "\r\n" match only when no bare LF is written.
        QCOMPARE(bytes.count('\f'), qsizetype(report.pages.size()));
        QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    }

    void xlsxIsAWorkbookWithNumbers()
    {
        const QString path = m_dir.filePath("fatura.xlsx");
        exportReport(m_invoice, ExportFormat::Xlsx, path);
        const QString listing = toolOutput("unzip", {"-l", path});
        QVERIFY2(!listing.isEmpty(), "unzip gave no output (scripts/install-deps.sh installs it)");
        QVERIFY(listing.contains("xl/worksheets/sheet1.xml"));
        const QString sheet = toolOutput("unzip", {"-p", path, "xl/worksheets/sheet1.xml"});
        // The grand total must be stored as a plain numeric value, not as formatted text.
        QVERIFY(sheet.contains("<v>1234567.89</v>"));

        // Overlapping merged cells make the spreadsheet refuse the whole file.
        std::vector<CellRange> merges;
        static const QRegularExpression merge(QStringLiteral("<mergeCell ref=\"([A-Z0-9:]+)\"/>"));
        for (auto it = merge.globalMatch(sheet); it.hasNext();)
            merges.push_back(cellRange(it.next().captured(1)));
        QVERIFY(!merges.empty());
        // Checks every pair of merges once, comparing i only with later j.
        for (size_t i = 0; i < merges.size(); ++i) {
            for (size_t j = i + 1; j < merges.size(); ++j)
                QVERIFY(!overlap(merges[i], merges[j]));
        }
    }

    void rtfReadsLikeThePages()
    {
        const PreparedReport report = prepareInvoice(sample_invoice::manyLines(100));
        QVERIFY(report.pages.size() > 2);
        const QString path = m_dir.filePath("fatura.rtf");
        exportReport(report, ExportFormat::Rtf, path);
        const QByteArray rtf = fileBytes(path);
        // The header must declare ANSI with code page 1254.
        QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1254"));
        const std::optional<QString> text = RtfText::read(rtf);
        // read gives no value when braces do not balance; otherwise page breaks come back as '\f',
        // so splitting on it yields one piece per page.
        QVERIFY2(text, "unbalanced braces");
        const QStringList pages = text->split(u'\f');
        QCOMPARE(pages.size(), qsizetype(report.pages.size()));
        const QString count = QString::number(report.pages.size());
        QVERIFY(pages.first().contains(sample_invoice::customerName));
        // The last page must read "Sayfa N / N" and page 2 must show its own number and not 1, so
        // the footer is evaluated per page.
        QVERIFY2(pages.last().contains(QStringLiteral("Sayfa %1 / %1").arg(count)), qPrintable(pages.last()));
        QVERIFY(pages[1].contains(QStringLiteral("Sayfa 2 / ") + count));
        QVERIFY(!pages[1].contains(QStringLiteral("Sayfa 1 / ") + count));
    }

    // A page drawn by hand, with every kind of item.
    void rtfCarriesLooksShapesAndPictures()
    {
        // Built by hand without an engine, so each item's place and look are known exactly.
        PreparedReport report;
        report.page.margins = QMarginsF(10, 10, 10, 10);
        TextItem title;
        title.rect = QRectF(20, 30, 80, 10);
        // Braces and a backslash must be escaped in the RTF and come back unescaped through
        // RtfText::read.
        title.text = QStringLiteral("Şirket {Özel} \\ Ğİ");
        title.lines = QStringList{title.text, QStringLiteral("ikinci satır")};
        title.lineHeight = 5;
        title.font = QFont(QStringLiteral("Liberation Serif"), 12);
        title.font.setBold(true);
        title.font.setItalic(true);
        title.color = QColor(200, 0, 0);
        title.frame.bottom = true;
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        PictureItem picture;
        picture.rect = QRectF(120, 30, 40, 20);
        picture.image = logo;
        picture.keepAspect = false;
        LineItem rising;
        rising.from = {20, 100};
        rising.to = {100, 90};
        RectItem box;
        box.rect = QRectF(20, 110, 50, 20);
        report.pages.push_back({{title, rising, box, picture}});

        const QString path = m_dir.filePath("el.rtf");
        exportRtf(report, path);
        const QByteArray rtf = fileBytes(path);
        const std::optional<QString> text = RtfText::read(rtf);
        QVERIFY2(text, "unbalanced braces");
        // The title's two lines come back each followed by a newline, plus one further newline;
        // the other items carry no text.
        QCOMPARE(*text, QStringLiteral("Şirket {Özel} \\ Ğİ\nikinci satır\n\n"));
        // The colour table must hold the title's colour. The next check expects colour index 2
        // together with 24 half-points, which is 12 pt, bold and italic.
        QVERIFY(rtf.contains("\\red200\\green0\\blue0;"));
        QVERIFY(rtf.contains("\\fs24\\cf2\\b\\i "));
        QVERIFY(rtf.contains("\\shpleft1162\\shptop1715"));
        QVERIFY(rtf.contains("Liberation Serif;"));
        // Two lines (the frame's bottom and the rising line, flipped) and one box.
        QCOMPARE(rtf.count("{\\sn shapeType}{\\sv 20}"), 2);
        QCOMPARE(rtf.count("{\\sn fFlipV}{\\sv 1}"), 1);
        QCOMPARE(rtf.count("{\\sn shapeType}{\\sv 1}"), 1);
        // Captures the hex digits that follow the pngblip line up to the closing brace. Decoded
        // back into a PNG, they must equal the logo pixel for pixel.
        static const QRegularExpression png(QStringLiteral("\\\\pngblip[^\\n]*\\n([0-9a-f]+)\\}"));
        const auto match = png.match(QString::fromLatin1(rtf));
        QVERIFY(match.hasMatch());
        QCOMPARE(QImage::fromData(QByteArray::fromHex(match.captured(1).toLatin1()), "PNG"), logo);
    }

    void xmlSpreadsheetHasTheWorkbookCells()
    {
        const PreparedReport report = prepareInvoice(sample_invoice::manyLines(100));
        const QString xlsx = m_dir.filePath("cok.xlsx");
        const QString xml = m_dir.filePath("cok.xml");
        // Both formats come from the same 100-line report. The XML spreadsheet's number cells must
        // match the workbook's exactly, by reference and by value.
        exportReport(report, ExportFormat::Xlsx, xlsx);
        exportReport(report, ExportFormat::XmlSpreadsheet, xml);
        const XmlSheet sheet = readXmlSheet(fileBytes(xml));
        QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
        const std::map<QString, QString> workbook =
            xlsxNumbers(toolOutput("unzip", {"-p", xlsx, "xl/worksheets/sheet1.xml"}));
        QVERIFY(workbook.size() > 100);
        QCOMPARE(sheet.numbers, workbook);
        // One row break between each pair of consecutive pages, so one fewer than the page count.
        QCOMPARE(sheet.rowBreaks, int(report.pages.size()) - 1);
        QVERIFY(sheet.strings.contains(sample_invoice::customerName));
        QVERIFY(sheet.strings.contains(QStringLiteral("Sayfa 2 / %1").arg(report.pages.size())));
        for (size_t i = 0; i < sheet.ranges.size(); ++i) {
            for (size_t j = i + 1; j < sheet.ranges.size(); ++j)
                QVERIFY(!overlap(sheet.ranges[i], sheet.ranges[j]));
        }
    }

    void everyFilterWritesAFile()
    {
        // Writes each filter's file under its own suffix; the caption names the failing filter.
        for (const ExportFilter& filter : exportFilters()) {
            const QString path = m_dir.filePath("hepsi." + filter.suffix);
            exportReport(m_invoice, filter.format, path);
            QVERIFY2(QFileInfo(path).size() > 0, qPrintable(filter.caption));
        }
    }

    void printerPrintsTheChosenPages()
    {
        const PreparedReport report = prepareInvoice(sample_invoice::manyLines(100));
        QVERIFY(report.pages.size() > 2);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_dir.filePath("yazici.pdf"));
        // Only page 2 is printed, so the PDF must carry page 2's footer and neither page 1's nor
        // page 3's.
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 2);
        printReport(report, printer);
        const QString text = toolOutput("pdftotext", {printer.outputFileName(), "-"});
        QVERIFY2(!text.isEmpty(), "pdftotext gave no output (scripts/install-deps.sh installs it)");
        const QString pages = QString::number(report.pages.size());
        QVERIFY(text.contains(QStringLiteral("Sayfa 2 / ") + pages));
        QVERIFY(!text.contains(QStringLiteral("Sayfa 1 / ") + pages));
        QVERIFY(!text.contains(QStringLiteral("Sayfa 3 / ") + pages));
    }

    void unwritablePathIsReported()
    {
        // The folder yok does not exist inside m_dir, so the export cannot open its file and must
        // throw ReportError.
        const QString path = m_dir.filePath("yok/fatura.csv");
        QVERIFY_THROWS_EXCEPTION(ReportError, exportReport(m_invoice, ExportFormat::Csv, path));
    }

    void fullDiskKeepsTheEarlierExport()
    {
        const QString path = m_dir.filePath("onceki.csv");
        exportReport(m_invoice, ExportFormat::Csv, path);
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        const QByteArray bytes = earlier.readAll();
        earlier.close();
        {
            // While fullDisk is in scope the export must fail with ReportError. After the scope
            // ends, the earlier file must still hold its exact bytes, so a failed export does not
            // replace it.
            const FileSizeLimit fullDisk(64);
            QVERIFY_THROWS_EXCEPTION(ReportError, exportReport(m_invoice, ExportFormat::Csv, path));
        }
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), bytes);
    }

private:
    // Holds every file the slots write; it is removed together with the test object.
    QTemporaryDir m_dir;
    PreparedReport m_invoice;
};

QTEST_MAIN(tst_exporters)
#include "tst_exporters.moc"
