/*
 * Exercises the report designer's model without a window. Templates written by writeTemplate and
 * parsed by readTemplate must reproduce the same bytes. The free editing functions are checked on
 * small templates built by the helpers below. TemplateDocument is then driven through edit() to
 * show three things: each changing edit becomes one undo step, undoing and redoing everything
 * restores both the bytes and the selection, and an edit that changes nothing leaves the stack and
 * the modified flag alone.
 */
#include "printing/designer/band_ref.h"
#include "printing/designer/design_operations.h"
#include "printing/designer/object_geometry.h"
#include "printing/designer/template_document.h"
#include "printing/template_reader.h"
#include "printing/template_writer.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace designer;
using namespace report;

using Edit = std::function<void(ReportTemplate&, Selection&)>;
// Registered so that a lambda over a template and its selection can travel through a QTest data
// column, as editsTheSelection_data needs.
Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(ReportTemplate)

namespace {

const BandRef header{BandKind::PageHeader, {}};

// Fills a 7 by 5 picture with the colour and one white pixel at (3, 2), so even palette, grey and
// one-bit formats hold two distinct values. It then converts to the requested format for the
// writer to encode.
QImage image(QImage::Format format, const QColor& colour)
{
    QImage picture(7, 5, QImage::Format_ARGB32);
    picture.fill(colour);
    picture.setPixelColor(3, 2, Qt::white);
    return picture.convertToFormat(format);
}

// A template holding one object of the kind in a page header.
ReportTemplate holding(ReportObject object)
{
    ReportTemplate t;
    t.pageHeader = Band{20, {std::move(object)}};
    return t;
}

ReportTemplate withPicture(QImage::Format format, const QColor& colour)
{
    PictureObject picture;
    picture.rect = {1, 2, 30, 20};
    picture.image = image(format, colour);
    return holding(picture);
}

// Every band kind, nested data bands among them, each with an object.
ReportTemplate everyBand()
{
    ReportTemplate t;
    Selection s;
    // Each kind is added once through addBand with the same reference and dataset name. The single
    // Data kind makes the front of dataBands, which then gets a nested detail band below.
    for (BandKind kind : {BandKind::Title, BandKind::PageHeader, BandKind::Data, BandKind::DataHeader,
                          BandKind::DataFooter, BandKind::Summary, BandKind::PageFooter})
        addBand(t, kind, BandRef{BandKind::Data, {0}}, QStringLiteral("Fr_Rapor_Alt"));
    DataBand detail;
    detail.dataset = QStringLiteral("Fr_Kdv");
    detail.band.height = 4;
    t.dataBands.front().details.push_back(detail);
    // Objects cycle through four kinds, one per band in bandRefs order, placed at (i, i/3) so most
    // coordinates are fractions that must survive writing.
    const ObjectKind kinds[] = {ObjectKind::Text, ObjectKind::Line, ObjectKind::Rect, ObjectKind::Barcode};
    int i = 0;
    for (const BandRef& ref : bandRefs(t)) {
        addObject(t, s, ref, newObject(kinds[i % 4], QPointF(i, i / 3.0)));
        ++i;
    }
    return t;
}

// Three objects side by side in a page header: a text, a rectangle and a line.
ReportTemplate threeObjects()
{
    // The line runs from (80, 20) up to (120, 2), so its box is (80, 2, 40, 18). Every expected
    // rect in editsTheSelection_data derives from these three boxes.
    TextObject text;
    text.rect = {10, 5, 30, 5};
    RectObject rect;
    rect.rect = {50, 10, 20, 10};
    LineObject line;
    line.from = {80, 20};
    line.to = {120, 2};
    ReportTemplate t;
    t.pageHeader = Band{30, {text, rect, line}};
    return t;
}

// Boxes of the page header objects in stacking order; a line contributes its bounding box through
// objectRect.
QList<QRectF> rectsOf(const ReportTemplate& t)
{
    QList<QRectF> rects;
    for (const ReportObject& object : t.pageHeader->objects)
        rects << objectRect(object);
    return rects;
}

// The text comes first, and the expected results show the first selected object acting as the
// reference for alignment and size matching.
const Selection allThree{{header, 0}, {header, 1}, {header, 2}};

} // namespace

// What the designer makes of a template: edits, the round trip to the file, undo.
class tst_designer_template : public QObject {
    Q_OBJECT
private slots:
    void writtenTemplatesReadBackToTheSameBytes_data()
    {
        QTest::addColumn<ReportTemplate>("original");
        TextObject text;
        // Values such as 1/3, 0.1 + 0.2 and 100/7 have no short decimal form, so the written
        // numbers must read back to values that write out the same text again.
        text.rect = {1.0 / 3, 0.1 + 0.2, 100.0 / 7, 5};
        // Line breaks, a lone carriage return, a tab, leading and trailing spaces, quotes and
        // markup characters must all come back unchanged.
        text.text = QStringLiteral("Satır 1\r\nSatır 2\r\t  girintili \"tırnak\" <&> ]");
        text.format.number = QStringLiteral("#,##0.00 \"TL\"");
        text.format.date = QStringLiteral("dd\nMM");
        BarcodeObject qr;
        qr.type = BarcodeType::QrCode;
        qr.rect = {0, 0, 20, 20};
        qr.data = QStringLiteral("Ödeme: [Fr_Rapor_Ust.\"GENEL_TOPLAM\"]");
        // clang-format off
        QTest::newRow("every band kind")   << everyBand();
        QTest::newRow("awkward text")      << holding(text);
        QTest::newRow("barcode")           << holding(qr);
        QTest::newRow("true colour logo")  << withPicture(QImage::Format_RGB888, Qt::darkCyan);
        QTest::newRow("translucent logo")  << withPicture(QImage::Format_ARGB32, QColor(10, 20, 30, 128));
        QTest::newRow("premultiplied")     << withPicture(QImage::Format_ARGB32_Premultiplied, QColor(200, 0, 0, 77));
        QTest::newRow("palette logo")      << withPicture(QImage::Format_Indexed8, Qt::red);
        QTest::newRow("grey logo")         << withPicture(QImage::Format_Grayscale8, Qt::gray);
        QTest::newRow("monochrome logo")   << withPicture(QImage::Format_Mono, Qt::black);
        // clang-format on
    }

    void writtenTemplatesReadBackToTheSameBytes()
    {
        QFETCH(ReportTemplate, original);
        const QByteArray written = writeTemplate(original);
        const ReportTemplate read = readTemplate(written);
        // Rewriting what was read must give identical bytes, not merely an equal template.
        QCOMPARE(writeTemplate(read), written);
        // Band order and nesting are checked separately, since bandRefs lists every band, nested
        // data bands included.
        QCOMPARE(bandRefs(read), bandRefs(original));
        // Reading the rewritten bytes must equal the first read, so a second cycle loses nothing
        // either.
        QCOMPARE(readTemplate(writeTemplate(read)), read);
    }

    // The template shipped before the designer existed loads, and what the designer
    // writes of it loads as the same template.
    void earlierTemplatesStillLoad()
    {
        // The shipped template is found relative to the test's source directory. It must hold at
        // least one data band, so an empty read cannot pass the comparison.
        const ReportTemplate shipped =
            readTemplateFile(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../resources/Rapor/Fatura_Grafik.fr3"));
        QVERIFY(!shipped.dataBands.empty());
        const ReportTemplate rewritten = readTemplate(writeTemplate(shipped));
        QCOMPARE(rewritten, shipped);
    }

    void editsTheSelection_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QList<QRectF>>("rects");
        // Wraps an operation so every row starts from the same three-object selection, text first.
        const auto all = [](auto op) {
            return Edit([op](ReportTemplate& t, Selection& s) {
                s = allThree;
                op(t, s);
            });
        };
        // clang-format off
        QTest::newRow("align left")    << all([](auto& t, auto& s) { alignObjects(t, s, Alignment::Left); })
            << QList<QRectF>{{10, 5, 30, 5}, {10, 10, 20, 10}, {10, 2, 40, 18}};
        // Alignment follows the first selected object. The text's right edge is at 40, so the
        // rectangle moves to x 20 and the line to x 0, not to the rightmost edge at 120.
        QTest::newRow("align right")   << all([](auto& t, auto& s) { alignObjects(t, s, Alignment::Right); })
            << QList<QRectF>{{10, 5, 30, 5}, {20, 10, 20, 10}, {0, 2, 40, 18}};
        // The text's vertical centre is 5 + 5/2 = 7.5. That gives the rectangle y 7.5 − 5 = 2.5
        // and the line y 7.5 − 9 = −1.5.
        QTest::newRow("centre across") << all([](auto& t, auto& s) { alignObjects(t, s, Alignment::VCenter); })
            << QList<QRectF>{{10, 5, 30, 5}, {50, 2.5, 20, 10}, {80, -1.5, 40, 18}};
        // The text's bottom is 10, so the 18-high line box starts at −8; objects may leave the
        // band's top.
        QTest::newRow("align bottom")  << all([](auto& t, auto& s) { alignObjects(t, s, Alignment::Bottom); })
            << QList<QRectF>{{10, 5, 30, 5}, {50, 0, 20, 10}, {80, -8, 40, 18}};
        QTest::newRow("same width")    << all([](auto& t, auto& s) { matchSize(t, s, SizeMatch::Width); })
            << QList<QRectF>{{10, 5, 30, 5}, {50, 10, 30, 10}, {80, 2, 30, 18}};
        // Both sizes come from the text, 30 by 5, and the line's box takes them too.
        QTest::newRow("same size")     << all([](auto& t, auto& s) { matchSize(t, s, SizeMatch::Both); })
            << QList<QRectF>{{10, 5, 30, 5}, {50, 10, 30, 5}, {80, 2, 30, 5}};
        QTest::newRow("move")          << all([](auto& t, auto& s) { moveObjects(t, s, {-10, 2.5}); })
            << QList<QRectF>{{0, 7.5, 30, 5}, {40, 12.5, 20, 10}, {70, 4.5, 40, 18}};
        // Resizing by (−25, −6) stops at zero: the text's height 5 − 6 and the rectangle's width
        // 20 − 25 both become 0, while the line box shrinks to 15 by 12.
        QTest::newRow("shrink past 0") << all([](auto& t, auto& s) { resizeObjects(t, s, {-25, -6}); })
            << QList<QRectF>{{10, 5, 5, 0}, {50, 10, 0, 4}, {80, 2, 15, 12}};
        // The moved object goes to the end of the list, drawn last, and the other two keep their
        // order.
        QTest::newRow("to front")      << Edit([](auto& t, auto& s) { s = {{header, 0}}; bringToFront(t, s); })
            << QList<QRectF>{{50, 10, 20, 10}, {80, 2, 40, 18}, {10, 5, 30, 5}};
        // Selection order does not matter here: indices 2 and 1 go to the front of the list in
        // their existing order, rectangle before line.
        QTest::newRow("to back")       << Edit([](auto& t, auto& s) { s = {{header, 2}, {header, 1}}; sendToBack(t, s); })
            << QList<QRectF>{{50, 10, 20, 10}, {80, 2, 40, 18}, {10, 5, 30, 5}};
        // Deleting an unsorted selection removes both named indices, leaving only the rectangle.
        QTest::newRow("delete")        << Edit([](auto& t, auto& s) { s = {{header, 2}, {header, 0}}; deleteObjects(t, s); })
            << QList<QRectF>{{50, 10, 20, 10}};
        // clang-format on
    }

    void editsTheSelection()
    {
        QFETCH(Edit, edit);
        QFETCH(QList<QRectF>, rects);
        ReportTemplate t = threeObjects();
        Selection selection;
        edit(t, selection);
        QCOMPARE(rectsOf(t), rects);
        // A line keeps running from lower left to upper right whatever its box became.
        for (const ReportObject& object : t.pageHeader->objects) {
            if (const auto* line = std::get_if<LineObject>(&object))
                QVERIFY(line->from.x() <= line->to.x() && line->from.y() >= line->to.y());
        }
    }

    void restackingKeepsTheMovedObjectsSelected()
    {
        ReportTemplate t = threeObjects();
        Selection selection{{header, 0}};
        bringToFront(t, selection);
        // Moving the text from index 0 to the end updates the selection to follow it to index 2.
        QCOMPARE(selection, Selection({{header, 2}}));
        QVERIFY(std::holds_alternative<TextObject>(*objectAt(t, selection.front())));
    }

    void propertyEditsReachEverySelectedObjectThatHasIt_data()
    {
        QTest::addColumn<int>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QList<bool>>("changed"); // text, rectangle, line
        // clang-format off
        QTest::newRow("colour")          << int(Property::Color) << QVariant(QColor(Qt::red)) << QList<bool>{true, true, true};
        QTest::newRow("bold")            << int(Property::Bold) << QVariant(true) << QList<bool>{true, false, false};
        // Fill reaches the text and the rectangle but not the line, while bold and alignment reach
        // only the text.
        QTest::newRow("fill")            << int(Property::Fill) << QVariant(QColor(Qt::yellow)) << QList<bool>{true, true, false};
        QTest::newRow("width")           << int(Property::Width) << QVariant(12.5) << QList<bool>{true, true, true};
        // A font size of zero, a negative height and the integer 7 given as HAlign each change no
        // object.
        QTest::newRow("font size 0")     << int(Property::FontSize) << QVariant(0.0) << QList<bool>{false, false, false};
        QTest::newRow("negative height") << int(Property::Height) << QVariant(-3.0) << QList<bool>{false, false, false};
        QTest::newRow("alignment")       << int(Property::HAlign) << QVariant(int(HAlign::Right)) << QList<bool>{true, false, false};
        QTest::newRow("unknown align")   << int(Property::HAlign) << QVariant(7) << QList<bool>{false, false, false};
        // clang-format on
    }

    void propertyEditsReachEverySelectedObjectThatHasIt()
    {
        QFETCH(int, property);
        QFETCH(QVariant, value);
        QFETCH(QList<bool>, changed);
        const ReportTemplate before = threeObjects();
        ReportTemplate after = before;
        setSelectionProperty(after, allThree, Property(property), value);
        for (int i = 0; i < 3; ++i) {
            const ReportObject& object = after.pageHeader->objects[size_t(i)];
            // Change is judged by whole-object inequality, so a row expecting false also proves no
            // other field moved. Where a change happened, reading the property back must give
            // exactly the value set.
            QCOMPARE(object != before.pageHeader->objects[size_t(i)], changed[i]);
            if (changed[i])
                QCOMPARE(*propertyValue(object, Property(property)), value);
        }
    }

    void pastedObjectsArriveUnderNamesOfTheirOwn()
    {
        ReportTemplate t = threeObjects();
        Selection selection;
        // The new text lands at index 3. Copying indices 3 then 1 gives the summary the text first
        // and the rectangle second, the rectangle keeping its box.
        addObject(t, selection, header, newObject(ObjectKind::Text, {0, 0}));
        const QByteArray copied = copyObjects(t, {{header, 3}, {header, 1}});
        t.summary = Band{10, {}};
        pasteObjects(t, selection, {BandKind::Summary, {}}, copied);
        QCOMPARE(t.summary->objects.size(), size_t(2));
        // The pasted text gets a name of its own, here Metin2, rather than repeating a name
        // already in the template.
        QCOMPARE(nameOf(t.summary->objects[0]), QStringLiteral("Metin2"));
        QCOMPARE(objectRect(t.summary->objects[1]), QRectF(50, 10, 20, 10));
        // After pasting, the selection is exactly the pasted objects in the target band.
        QCOMPARE(selection, Selection({{{BandKind::Summary, {}}, 0}, {{BandKind::Summary, {}}, 1}}));
    }

    void bandsAreNamedAndGoWithTheirDataBand()
    {
        ReportTemplate t = everyBand();
        QStringList captions;
        for (const BandRef& ref : bandRefs(t))
            captions << bandCaption(t, ref);
        // bandRefs puts the data header before its data band, the nested detail after it and the
        // data footer after that, all between the page header and the summary.
        QCOMPARE(captions,
                 QStringList({"Başlık", "Sayfa Başlığı", "Veri Başlığı", "Veri: Fr_Rapor_Alt", "Veri: Fr_Kdv",
                              "Veri Altlığı", "Özet", "Sayfa Altlığı"}));
        // Removing the data band also takes its header, footer and nested detail, since only three
        // bands remain once the summary goes too.
        removeBand(t, {BandKind::Data, {0}});
        removeBand(t, {BandKind::Summary, {}});
        captions.clear();
        for (const BandRef& ref : bandRefs(t))
            captions << bandCaption(t, ref);
        QCOMPARE(captions, QStringList({"Başlık", "Sayfa Başlığı", "Sayfa Altlığı"}));
    }

    // Load, change, undo everything: the template as loaded; redo everything: as changed.
    void undoAndRedoGiveTheSameTemplates()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Fatura_Grafik.fr3"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(writeTemplate(threeObjects()));
        file.close();
        TemplateDocument document(path);
        // The document's first serialisation after loading is the baseline the full undo must
        // return to.
        const QByteArray loaded = writeTemplate(document.reportTemplate());
        // The selection set before any edit is what the full undo must bring back.
        document.select(allThree);
        document.edit("Taşı", [](auto& t, auto& s) { moveObjects(t, s, {1, 1}); });
        document.edit("Hizala", [](auto& t, auto& s) { alignObjects(t, s, Alignment::Top); });
        document.edit("Özellik",
                      [](auto& t, auto& s) { setSelectionProperty(t, s, Property::Color, QColor(Qt::blue)); });
        document.edit("Sil", [](auto& t, auto& s) {
            // This step replaces the selection with the rectangle before deleting it, and the test
            // expects an empty selection once everything is redone.
            s = {{header, 1}};
            deleteObjects(t, s);
        });
        // Adding a data band ignores the selection; it is the fifth step on the undo stack.
        document.edit("Bant", [](auto& t, auto&) { addBand(t, BandKind::Data, {}, QStringLiteral("Fr_Kdv")); });
        QVERIFY(document.isModified());
        const QByteArray changed = writeTemplate(document.reportTemplate());
        QCOMPARE(document.undoStack().count(), 5);
        while (document.undoStack().canUndo())
            document.undoStack().undo();
        QCOMPARE(writeTemplate(document.reportTemplate()), loaded);
        QCOMPARE(document.selection(), allThree);
        // Undoing back to the load point clears the modified flag.
        QVERIFY(!document.isModified());
        while (document.undoStack().canRedo())
            document.undoStack().redo();
        QCOMPARE(writeTemplate(document.reportTemplate()), changed);
        QVERIFY(document.selection().empty());
    }

    void anEditThatChangesNothingIsNoStep()
    {
        ReportTemplate t = threeObjects();
        QTemporaryDir dir;
        TemplateDocument document(dir.filePath(QStringLiteral("yok.fr3")));
        // A document opened for a missing file has nothing selected, so aligning changes nothing
        // and must push no step.
        document.edit("Hizala", [](auto& t, auto& s) { alignObjects(t, s, Alignment::Left); });
        QCOMPARE(document.undoStack().count(), 0);
        QVERIFY(!document.isModified());
    }
};

QTEST_MAIN(tst_designer_template)
#include "tst_designer_template.moc"
