/*
 * Checks the barcode encoder on its own and inside a printed report. Data-driven rows give a
 * symbology, the text to encode and whether the resulting shape must keep a fixed aspect ratio.
 * Input that a symbology cannot represent must raise ReportError, with a message that begins with
 * the quoted data. The last slot prints a Code 128 barcode from a dataset field in a page header.
 * It renders the page and counts dark/light changes along the barcode's middle row.
 */
#include "printing/barcode_encoder.h"
#include "printing/image_export.h"
#include "printing/memory_dataset.h"
#include "printing/report_engine.h"
#include "printing/report_error.h"
#include "printing/units.h"

#include <QtTest>

using namespace report;

class tst_barcode : public QObject {
    Q_OBJECT
private slots:
    void encodes_data()
    {
        QTest::addColumn<BarcodeType>("type");
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("square");

        // Code 128 rows carry Latin-1 text. The refusal rows below show that letters outside ISO
        // 8859-1 are rejected.
        QTest::newRow("code 128") << BarcodeType::Code128 << "A000123" << false;
        QTest::newRow("code 128, Latin-1 letters") << BarcodeType::Code128 << "Çölü Müdür" << false;
        QTest::newRow("qr, Turkish text") << BarcodeType::QrCode << "Ayşe Çağlar, İzmir: 1.234,56 ₺" << true;
        QTest::newRow("ean 13") << BarcodeType::Ean << "869000000001" << false;
    }

    void encodes()
    {
        QFETCH(BarcodeType, type);
        QFETCH(QString, data);
        QFETCH(bool, square);
        const BarcodeShape shape = encodeBarcode(type, data, true);
        QVERIFY(!shape.bars.empty());
        QVERIFY(!shape.size.isEmpty());
        // Only the QR row expects a fixed ratio; the linear symbologies expect a stretchable
        // shape.
        QCOMPARE(shape.fixedRatio, square);
    }

    void refusesWhatTheSymbologyCannotCarry_data()
    {
        QTest::addColumn<BarcodeType>("type");
        QTest::addColumn<QString>("data");
        QTest::newRow("code 128 outside ISO 8859-1") << BarcodeType::Code128 << "Işık";
        QTest::newRow("ean with letters") << BarcodeType::Ean << "86900A";
    }

    void refusesWhatTheSymbologyCannotCarry()
    {
        QFETCH(BarcodeType, type);
        QFETCH(QString, data);
        try {
            (void)encodeBarcode(type, data, true);
            QFAIL("encoded data the symbology cannot carry");
        } catch (const ReportError& error) {
            // The message must begin with the data in double quotes followed by "için", so the
            // user sees which value failed.
            QVERIFY2(error.message().startsWith(QStringLiteral("\"%1\" için").arg(data)), qPrintable(error.message()));
        }
    }

    void printsFromAField()
    {
        auto header = std::make_shared<MemoryDataset>("Fr_Rapor_Ust", QStringList{"EVRAK_NO"});
        header->addRow({ReportValue::text("A000123")});
        BarcodeObject barcode;
        barcode.rect = {10, 0, 60, 20};
        barcode.data = QStringLiteral("[Fr_Rapor_Ust.\"EVRAK_NO\"]");
        ReportTemplate t;
        t.pageHeader = Band{20, {barcode}};
        ReportEngine engine;
        engine.setTemplate(t);
        engine.addDataset(header);
        const PreparedReport report = engine.prepare();

        const QImage page = renderPage(report, 0, 100);
        const double pixelsPerMm = 100 / mmPerInch;
        // The barcode's 60×20 mm box sits 20 mm from the page image's left and 10 mm from its top.
        // Each millimetre becomes 100 / mmPerInch pixels because the page is rendered at 100 dots
        // per inch.
        const QRect area(qRound(20 * pixelsPerMm), qRound(10 * pixelsPerMm), qRound(60 * pixelsPerMm),
                         qRound(20 * pixelsPerMm));
        int transitions = 0;
        const int y = area.center().y();
        // Each neighbouring pair of pixels whose gray values fall on different sides of 128 counts
        // as one edge. More than 40 edges across the middle row means bars were drawn, not a blank
        // or solid box.
        for (int x = area.left() + 1; x <= area.right(); ++x)
            transitions += (qGray(page.pixel(x, y)) < 128) != (qGray(page.pixel(x - 1, y)) < 128) ? 1 : 0;
        QVERIFY2(transitions > 40, qPrintable(QString::number(transitions)));
    }
};

QTEST_MAIN(tst_barcode)
#include "tst_barcode.moc"
