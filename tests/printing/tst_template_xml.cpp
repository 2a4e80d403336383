/*
 * Tests reading and writing report templates as XML. A template with every object and band kind,
 * each attribute away from its default, must read back equal to itself and write the same bytes
 * again. A minimal document must get the default paper, margins, font and date format. Broken
 * documents must be refused with a ReportError whose message names the problem and, for XML
 * faults, the line. The shipped invoice template must read and name only one font family, which
 * must be installed.
 */
#include "printing/report_error.h"
#include "printing/template_reader.h"
#include "printing/template_writer.h"
#include "sample_invoice.h"

#include <QFontDatabase>
#include <QtTest>

using namespace report;

namespace {

// Every kind of object and band, each attribute away from its default.
ReportTemplate everything()
{
    ReportTemplate t;
    t.name = QStringLiteral("Fatura");
    t.page.paperSize = {148, 210};
    t.page.orientation = Orientation::Landscape;
    t.page.margins = {5, 7.5, 5, 12};

    TextObject text;
    text.name = QStringLiteral("Unvan");
    text.rect = {1.5, 2, 80, 6.25};
    // The text has a newline, XML special characters and double quotes, so the writer's escaping
    // and the reader's unescaping are both exercised.
    text.text = QStringLiteral("Sayın [Fr_Rapor_Ust.\"UNVANI\"]\n<&> \"çift\" tırnak");
    text.font = {QStringLiteral("Liberation Serif"), 11.5, true, true, true};
    text.color = QColor(0x33, 0x44, 0x55);
    text.hAlign = HAlign::Right;
    text.vAlign = VAlign::Bottom;
    text.wordWrap = false;
    text.canGrow = true;
    text.stretchToBand = true;
    text.frame = {true, false, true, true, 0.35, QColor(Qt::red)};
    text.fill = QColor(0xee, 0xee, 0xee);
    // All four pattern slots are filled, so the test checks each one on the round trip.
    text.format = {QStringLiteral(",0.00"), QStringLiteral("d MMMM yyyy"), QStringLiteral("HH:mm"),
                   QStringLiteral("dd.MM.yy HH:mm")};

    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    const PictureObject picture{QStringLiteral("Logo"), {0, 0, 20, 15}, image, false};
    const LineObject line{QStringLiteral("Ayrac"), {0, 10}, {190, 10}, 0.5, QColor(Qt::gray), true};
    const RectObject rect{QStringLiteral("Kutu"), {2, 3, 50, 20}, 0, QColor(Qt::green), QColor(Qt::yellow), true};
    const BarcodeObject barcode{QStringLiteral("Kare"),
                                {150, 0, 20, 20},
                                BarcodeType::QrCode,
                                QStringLiteral("[Fr_Rapor_Ust.\"EVRAK_NO\"]"),
                                false,
                                QColor(Qt::darkBlue)};

    // The same text object goes into the title and the master header, and the detail band sits
    // inside the master, so nesting and repeated objects round-trip as well.
    t.title = Band{12, {text, picture}};
    t.pageHeader = Band{8, {line}};
    DataBand detail;
    detail.dataset = QStringLiteral("Fr_Kdv");
    detail.band = Band{5, {rect}};
    detail.masterField = QStringLiteral("ID");
    detail.detailField = QStringLiteral("FATURA_ID");
    DataBand master;
    master.dataset = QStringLiteral("Fr_Rapor_Alt");
    master.band = Band{6, {barcode}};
    master.header = Band{7, {text}};
    master.footer = Band{3, {}};
    master.repeatHeader = false;
    master.details.push_back(detail);
    t.dataBands.push_back(master);
    // The summary has a height but no objects, so an empty band must survive reading and writing.
    t.summary = Band{20, {}};
    t.pageFooter = Band{6, {line}};
    return t;
}

} // namespace

class tst_template_xml : public QObject {
    Q_OBJECT
private slots:
    void roundTrips()
    {
        const ReportTemplate original = everything();
        const QByteArray xml = writeTemplate(original);
        const ReportTemplate read = readTemplate(xml);
        QVERIFY(read == original);
        // Writing what was read must give the same bytes, so the reader keeps everything the
        // writer puts out.
        QCOMPARE(writeTemplate(read), xml);
    }

    void fillsInDefaults()
    {
        const ReportTemplate t = readTemplate(
            R"(<report version="1"><pageHeader height="10"><text left="1" top="2" width="30" height="5">x</text></pageHeader></report>)");
        // Without a page element the paper is 210 × 297 mm with 10 mm margins, leaving a printable
        // 190 × 277 mm.
        QCOMPARE(t.page.pageSize(), QSizeF(210, 297));
        QCOMPARE(t.page.printableRect(), QRectF(10, 10, 190, 277));
        const auto& text = std::get<TextObject>(t.pageHeader->objects.front());
        QCOMPARE(text.font.family, QStringLiteral("Liberation Sans"));
        QCOMPARE(text.font.pointSize, 10.0);
        QCOMPARE(text.format.date, QStringLiteral("dd.MM.yyyy"));
    }

    void rejects_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("message");

        // A cut-off tag is an XML fault, and its message carries the line number.
        QTest::newRow("not xml") << QByteArray("<report version=\"1\"><title") << "Rapor şablonu okunamadı (satır 1)";
        QTest::newRow("another root") << QByteArray("<rapor/>") << "Bu dosya bir rapor şablonu değil.";
        QTest::newRow("no version") << QByteArray("<report/>") << "şablonun sürümü belirtilmemiş.";
        QTest::newRow("newer version") << QByteArray("<report version=\"2\"/>")
                                       << "şablonun sürümü (2) bu programın okuyabildiği sürüm değil.";
        QTest::newRow("unknown element") << QByteArray(
            "<report version=\"1\">\n<title height=\"5\">\n<memo/></title></report>")
                                         << "Rapor şablonu okunamadı (satır 3): tanınmayan öğe <memo>.";
        QTest::newRow("bad number") << QByteArray("<report version=\"1\"><summary height=\"on\"/></report>")
                                    << "\"height\" özelliğinin değeri (on) bir sayı değil.";
        QTest::newRow("data band without dataset") << QByteArray("<report version=\"1\"><data height=\"5\"/></report>")
                                                   << "veri bandının veri kümesi belirtilmemiş.";
    }

    void rejects()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, message);
        try {
            (void)readTemplate(xml);
            QFAIL("read a broken template");
        } catch (const ReportError& error) {
            // contains rather than equality, so the message may carry more text around the
            // expected part.
            QVERIFY2(error.message().contains(message), qPrintable(error.message()));
        }
    }

    void defaultInvoiceTemplateReadsAndItsFontsAreInstalled()
    {
        const QString path = sample_invoice::defaultTemplatePath();
        QVERIFY(!path.isEmpty());
        const ReportTemplate t = readTemplateFile(path);
        QCOMPARE(t.page.pageSize(), QSizeF(210, 297));
        QCOMPARE(t.fontFamilies(), QStringList{"Liberation Sans"});
        // The template's only family must be installed on the machine running the test, or printed
        // text would fall back to another font.
        QVERIFY(QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")));
    }
};

QTEST_MAIN(tst_template_xml)
#include "tst_template_xml.moc"
