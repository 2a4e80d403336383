/*
 * Drives a shown DesignerWindow the way a user would: through its named actions, key clicks, mouse
 * drags on the view's viewport, drops from the data tree, and the property and band panels. It
 * then checks the document's template, selection and undo stack, and the file on disk. Each test
 * writes its template into a TemplateFolder and opens the window with openDesigner over two fixed
 * datasets. Points are located through onScreen, which maps millimetres in a band to viewport
 * pixels via the scene's BandItems. ScriptedMessageService records the messages shown and supplies
 * scripted answers, while FileSizeLimit and ClosedFolder make saving fail.
 */
#include "printing/designer/design_items.h"
#include "printing/designer/design_scene.h"
#include "printing/designer/design_view.h"
#include "printing/designer/designer_window.h"
#include "printing/designer/object_geometry.h"
#include "printing/designer/template_document.h"
#include "printing/template_reader.h"
#include "printing/template_writer.h"
#include "support/blocked_writes.h"
#include "support/scripted_message_service.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace designer;
using namespace report;

// Registered so BandRef can be a QTest data column.
Q_DECLARE_METATYPE(BandRef)

namespace {

const BandRef pageHeader{BandKind::PageHeader, {}};
// The first data band, holding the invoice lines.
const BandRef lines{BandKind::Data, {0}};
// Every save failure message must begin with this text, and the reason follows it.
const QString saveFailure = QStringLiteral("Şablon kaydedilemedi");

// A page header with a text at (10, 5) and the invoice lines below it.
ReportTemplate customerBlock()
{
    TextObject text;
    // A 40 by 5 text at (10, 5) sits in a 30 mm page header, above a 6 mm data band over
    // Fr_Rapor_Alt; the grid tests below start from these numbers.
    text.rect = {10, 5, 40, 5};
    text.text = QStringLiteral("[Fr_Rapor_Ust.\"UNVANI\"]");
    ReportTemplate t;
    t.pageHeader = Band{30, {text}};
    DataBand data;
    data.dataset = QStringLiteral("Fr_Rapor_Alt");
    data.band.height = 6;
    t.dataBands.push_back(data);
    return t;
}

// The template folder of a program, with a template in it or none.
class TemplateFolder {
public:
    // Creates the Rapor folder in a fresh temporary directory and, unless content is nullopt,
    // writes the template there as Fatura_Grafik.fr3. A failed open leaves no file rather than
    // failing the test.
    explicit TemplateFolder(const std::optional<ReportTemplate>& content = customerBlock())
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("Rapor"));
        if (content) {
            QFile file(path());
            if (file.open(QIODevice::WriteOnly))
                file.write(writeTemplate(*content));
        }
    }
    [[nodiscard]] QString folder() const { return m_dir.filePath(QStringLiteral("Rapor")); }
    [[nodiscard]] QString path() const { return folder() + QStringLiteral("/Fatura_Grafik.fr3"); }
    [[nodiscard]] QByteArray bytes() const
    {
        QFile file(path());
        // A missing or unreadable file reads as empty bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    // Removed with all its files when the folder object is destroyed at the end of each test.
    QTemporaryDir m_dir;
};

std::unique_ptr<DesignerWindow> openDesigner(const QString& path, DesignerWindow::Preview preview = {})
{
    // Two datasets whose fields fill the data tree; the drop test looks up MIKTAR among them.
    std::vector<DatasetFields> datasets{{QStringLiteral("Fr_Rapor_Ust"), {"UNVANI", "TARIH"}},
                                        {QStringLiteral("Fr_Rapor_Alt"), {"STOK_ADI", "MIKTAR"}}};
    auto window = std::make_unique<DesignerWindow>(path, datasets, std::move(preview));
    window->show();
    // Activation is only warned about, not asserted, so a window that never becomes active does
    // not by itself fail a test.
    if (!QTest::qWaitForWindowActive(window.get()))
        qWarning("the designer did not become active");
    return window;
}

void trigger(DesignerWindow& window, const char* action)
{
    // Actions are found by object name. A missing one records a failure and leaves this helper
    // without triggering anything.
    auto* a = window.findChild<QAction*>(QLatin1String(action));
    QVERIFY2(a, action);
    a->trigger();
}

QRectF rectOf(DesignerWindow& window, const ObjectRef& ref)
{
    const ReportObject* object = objectAt(window.document().reportTemplate(), ref);
    // An index with no object gives an empty rect, which no expected value equals.
    return object ? objectRect(*object) : QRectF();
}

// Where a point of a band, in millimetres, is on the view's viewport; the scene is rebuilt first.
QPoint onScreen(DesignerWindow& window, const BandRef& band, QPointF mm)
{
    QCoreApplication::processEvents();
    for (QGraphicsItem* item : window.scene().items()) {
        // The point maps through the matching band item to scene coordinates, then to the view's
        // viewport; a band without an item gives the null point.
        if (auto* bandItem = dynamic_cast<BandItem*>(item); bandItem && bandItem->ref() == band)
            return window.view().mapFromScene(bandItem->mapToScene(mm));
    }
    return {};
}

void drag(QWidget* viewport, QPoint from, QPoint to)
{
    // A press, one move halfway, one move to the end and a release give the view the event
    // sequence of a drag rather than a click.
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    QTest::mouseMove(viewport, (from + to) / 2);
    QTest::mouseMove(viewport, to);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
}

} // namespace

// The designer window as the user works it: keys, mouse, drops, saving and closing.
class tst_designer_window : public QObject {
    Q_OBJECT
private slots:
    void aMissingTemplateOpensEmptyAndIsSavedUnderItsName()
    {
        ui::ScriptedMessageService messages;
        TemplateFolder folder(std::nullopt);
        auto window = openDesigner(folder.path());
        const ReportTemplate& t = window->document().reportTemplate();
        // A missing file opens as a default template, A4 portrait in millimetres with 10 mm
        // margins on each side, and shows no message.
        QCOMPARE(t, ReportTemplate{});
        QCOMPARE(t.page.pageSize(), QSizeF(210, 297));
        QCOMPARE(t.page.margins, QMarginsF(10, 10, 10, 10));
        QVERIFY(messages.messages().isEmpty());

        // addText puts a text at index 0 of the page header with the default font and marks the
        // window modified.
        trigger(*window, "addText");
        const auto& text = std::get<TextObject>(*objectAt(t, {pageHeader, 0}));
        QCOMPARE(text.font, FontStyle{});
        QVERIFY(window->isWindowModified());
        // Ctrl+S writes the file under the given path even though it did not exist, and clears the
        // modified mark.
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(readTemplateFile(folder.path()), t);
        QVERIFY(!window->isWindowModified());
        QVERIFY(messages.messages().isEmpty());
    }

    void arrowKeysMoveAndResize_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QRectF>("rect");
        // clang-format off
        QTest::newRow("right by the grid") << int(Qt::Key_Right) << int(Qt::NoModifier)                      << QRectF(12.5, 5, 40, 5);
        // A plain arrow moves by the 2.5 mm grid step (10 → 12.5) and Ctrl moves by 0.1 mm (5 →
        // 4.9). Shift resizes instead of moving (height 5 → 7.5), and both modifiers resize by 0.1
        // mm (width 40 → 39.9).
        QTest::newRow("up, fine")          << int(Qt::Key_Up)    << int(Qt::ControlModifier)                 << QRectF(10, 4.9, 40, 5);
        QTest::newRow("taller")            << int(Qt::Key_Down)  << int(Qt::ShiftModifier)                   << QRectF(10, 5, 40, 7.5);
        QTest::newRow("narrower, fine")    << int(Qt::Key_Left)  << int(Qt::ShiftModifier | Qt::ControlModifier) << QRectF(10, 5, 39.9, 5);
        // clang-format on
    }

    void arrowKeysMoveAndResize()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QRectF, rect);
        TemplateFolder folder;
        auto window = openDesigner(folder.path());
        window->document().select({{pageHeader, 0}});
        QTest::keyClick(&window->view(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(rectOf(*window, {pageHeader, 0}), rect);
        // Undo returns the rect to (10, 5, 40, 5) and, being back at the saved state, clears the
        // modified mark; redo sets it again.
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(rectOf(*window, {pageHeader, 0}), QRectF(10, 5, 40, 5));
        QVERIFY(!window->isWindowModified());
        QTest::keyClick(window.get(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(rectOf(*window, {pageHeader, 0}), rect);
        QVERIFY(window->isWindowModified());
    }

    // Dragging the body moves to the grid, a corner handle resizes, a band's lower edge sets its height.
    void theMouseMovesResizesAndStretches()
    {
        TemplateFolder folder;
        auto window = openDesigner(folder.path());
        QWidget* viewport = window->view().viewport();
        // The body drag moves by (11, 5.2), taking the text from (10, 5) to (21, 10.2), which
        // snaps to (20, 10). Pressing on the object also selects it.
        drag(viewport, onScreen(*window, pageHeader, {20, 7}), onScreen(*window, pageHeader, {31, 12.2}));
        QCOMPARE(rectOf(*window, {pageHeader, 0}), QRectF(20, 10, 40, 5));
        QCOMPARE(window->document().selection(), Selection({{pageHeader, 0}}));

        // The lower right corner is now at (60, 15). Dragging it to (70.4, 19.9) snaps to (70,
        // 20), giving a 50 by 10 box with the top left unchanged.
        drag(viewport, onScreen(*window, pageHeader, {60, 15}), onScreen(*window, pageHeader, {70.4, 19.9}));
        QCOMPARE(rectOf(*window, {pageHeader, 0}), QRectF(20, 10, 50, 10));

        // Dragging the data band's lower edge from 6 to 12.4 snaps the height to 12.5, and the
        // three drags make three undo steps.
        drag(viewport, onScreen(*window, lines, {100, 6}), onScreen(*window, lines, {100, 12.4}));
        QCOMPARE(window->document().reportTemplate().dataBands.front().band.height, 12.5);
        QCOMPARE(window->document().undoStack().count(), 3);
    }

    // The grid snaps the way moved, so objects off the grid keep their places to each other.
    void aDraggedGroupKeepsItsDistances()
    {
        ReportTemplate t = customerBlock();
        RectObject box;
        box.rect = {11.3, 13.7, 20, 10};
        t.pageHeader->objects.push_back(box);
        TemplateFolder folder(t);
        auto window = openDesigner(folder.path());
        window->document().select({{pageHeader, 0}, {pageHeader, 1}});
        // The pointer moves by (5.1, 0.3), so the text would land at (15.1, 5.3) and snaps to (15,
        // 5). The same (5, 0) is added to the box, which stays off the grid at (16.3, 13.7).
        drag(window->view().viewport(), onScreen(*window, pageHeader, {12, 7}),
             onScreen(*window, pageHeader, {17.1, 7.3}));
        QCOMPARE(rectOf(*window, {pageHeader, 0}), QRectF(15, 5, 40, 5));
        QCOMPARE(rectOf(*window, {pageHeader, 1}), QRectF(16.3, 13.7, 20, 10));
    }

    void aRubberBandSelectsWhatItTouches()
    {
        ReportTemplate t = customerBlock();
        RectObject box;
        box.rect = {100, 15, 20, 10};
        t.pageHeader->objects.push_back(box);
        TemplateFolder folder(t);
        auto window = openDesigner(folder.path());
        // The band spans x 5 to 105 and y 1 to 29. It covers the text (x 10 to 50) whole but only
        // the left 5 mm of the box at 100 to 120, and the box is still selected.
        drag(window->view().viewport(), onScreen(*window, pageHeader, {5, 1}),
             onScreen(*window, pageHeader, {105, 29}));
        Selection selection = window->document().selection();
        // Sorted by index so the order a rubber band leaves in the selection does not affect the
        // comparison.
        std::sort(selection.begin(), selection.end(), [](auto& a, auto& b) { return a.index < b.index; });
        QCOMPARE(selection, Selection({{pageHeader, 0}, {pageHeader, 1}}));
    }

    // A row band's text takes the row's height; in a tall band it is a line high where it fell.
    void aColumnDroppedOnABandBecomesATextBoundToIt_data()
    {
        QTest::addColumn<BandRef>("band");
        QTest::addColumn<QPointF>("dropAt");
        QTest::addColumn<QRectF>("rect");
        // clang-format off
        QTest::newRow("invoice lines") << lines      << QPointF(60.3, 3)    << QRectF(60, 0, 30, 6);
        QTest::newRow("page header")   << pageHeader << QPointF(120.2, 17.4) << QRectF(120, 17.5, 30, 5);
        // clang-format on
    }

    void aColumnDroppedOnABandBecomesATextBoundToIt()
    {
        QFETCH(BandRef, band);
        QFETCH(QPointF, dropAt);
        QFETCH(QRectF, rect);
        TemplateFolder folder;
        auto window = openDesigner(folder.path());
        auto* tree = window->findChild<QTreeWidget*>(QStringLiteral("dataTree"));
        const QList<QTreeWidgetItem*> found = tree->findItems(QStringLiteral("MIKTAR"), Qt::MatchRecursive);
        QCOMPARE(found.size(), 1);
        // The mime data comes from the tree's own model for the MIKTAR item, as a real drag from
        // the tree would carry; the unique_ptr owns it and frees it at the end.
        std::unique_ptr<QMimeData> data(tree->model()->mimeData({tree->indexFromItem(found.front())}));
        QVERIFY(data);

        QWidget* viewport = window->view().viewport();
        const QPoint at = onScreen(*window, band, dropAt);
        // Enter, move and drop are sent straight to the viewport at the mapped point; accepting
        // the move shows the view will take a column there.
        QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &move);
        QVERIFY(move.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &drop);

        const report::Band& target = *bandAt(window->document().reportTemplate(), band);
        const auto* text = std::get_if<TextObject>(&target.objects.back());
        QVERIFY(text);
        // The text holds a field reference naming the dataset the column was listed under, even
        // when dropped on the page header.
        QCOMPARE(text->text, QStringLiteral("[Fr_Rapor_Alt.\"MIKTAR\"]"));
        QCOMPARE(text->rect, rect);
        // The new text is the band's last object and the only one selected.
        QCOMPARE(window->document().selection(), Selection({{band, int(target.objects.size()) - 1}}));
    }

    // One edit in the panel reaches every selected object that has the property, as one step.
    void thePanelEditsTheWholeSelection()
    {
        ReportTemplate t = customerBlock();
        TextObject second;
        second.rect = {60, 5, 20, 5};
        RectObject box;
        box.rect = {0, 15, 20, 10};
        t.pageHeader->objects.insert(t.pageHeader->objects.end(), {second, box});
        TemplateFolder folder(t);
        auto window = openDesigner(folder.path());
        window->document().select({{pageHeader, 0}, {pageHeader, 1}, {pageHeader, 2}});
        // Panel editors are found by object names built from the Property value.
        auto* bold = window->findChild<QCheckBox*>(QStringLiteral("property_%1").arg(int(Property::Bold)));
        auto* top = window->findChild<QDoubleSpinBox*>(QStringLiteral("property_%1").arg(int(Property::Top)));
        // Bold is enabled because some selected objects have it, although the rectangle does not.
        QVERIFY(bold->isEnabled());
        bold->setChecked(true);
        top->setValue(2.5);
        const auto& objects = window->document().reportTemplate().pageHeader->objects;
        QVERIFY(std::get<TextObject>(objects[0]).font.bold && std::get<TextObject>(objects[1]).font.bold);
        // Top reaches all three objects: the rectangle's y goes from 15 and the second text's from
        // 5, both to 2.5. The two panel edits make two undo steps.
        QCOMPARE(std::get<RectObject>(objects[2]).rect, QRectF(0, 2.5, 20, 10));
        QCOMPARE(std::get<TextObject>(objects[1]).rect, QRectF(60, 2.5, 20, 5));
        QCOMPARE(window->document().undoStack().count(), 2);
    }

    void theBandPanelSetsHeightAndDataset()
    {
        TemplateFolder folder;
        auto window = openDesigner(folder.path());
        auto* height = window->findChild<QDoubleSpinBox*>(QStringLiteral("bandHeight"));
        auto* dataset = window->findChild<QComboBox*>(QStringLiteral("bandDataset"));
        window->scene().setCurrentBand(pageHeader);
        // The page header has no dataset, so the combo is disabled while its height of 30 shows;
        // choosing the data band enables it.
        QVERIFY(!dataset->isEnabled());
        QCOMPARE(height->value(), 30.0);
        window->scene().setCurrentBand(lines);
        QVERIFY(dataset->isEnabled());
        QCOMPARE(dataset->currentText(), QStringLiteral("Fr_Rapor_Alt"));

        height->setValue(8.5);
        dataset->setCurrentIndex(dataset->findText(QStringLiteral("Fr_Rapor_Ust")));
        // setCurrentIndex does not emit activated, the signal of a user's choice, so the test
        // emits it to apply the change.
        emit dataset->activated(dataset->currentIndex());
        const DataBand& data = window->document().reportTemplate().dataBands.front();
        QCOMPARE(data.band.height, 8.5);
        QCOMPARE(data.dataset, QStringLiteral("Fr_Rapor_Ust"));
        QCOMPARE(bandCaption(window->document().reportTemplate(), lines), QStringLiteral("Veri: Fr_Rapor_Ust"));
        // Two undos reverse the dataset change and the height change, leaving the template as
        // loaded.
        window->document().undoStack().undo();
        window->document().undoStack().undo();
        QCOMPARE(window->document().reportTemplate(), customerBlock());
    }

    // A full disk or a closed folder: the old file stays whole, the work stays open and unsaved.
    void aFailedSaveKeepsTheOldFileAndTheWork_data()
    {
        QTest::addColumn<bool>("fullDisk");
        QTest::addColumn<QString>("reason");
        // The reason text is what tells a full disk from an unwritable folder in the message.
        QTest::newRow("full disk") << true << "diskte yer kalmamış olabilir";
        QTest::newRow("closed folder") << false << "Klasöre yazılamıyor";
    }

    void aFailedSaveKeepsTheOldFileAndTheWork()
    {
        QFETCH(bool, fullDisk);
        QFETCH(QString, reason);
        ui::ScriptedMessageService messages;
        TemplateFolder folder;
        const QByteArray before = folder.bytes();
        auto window = openDesigner(folder.path());
        trigger(*window, "addBarcode");
        bool saved = true;
        if (fullDisk) {
            // The limit is half the old file's size, too small for the template with an added
            // barcode. The limit and the closed folder are both lifted when their branch ends,
            // before the folder is checked.
            const FileSizeLimit limit(rlim_t(before.size() / 2));
            saved = window->save();
        } else {
            const ClosedFolder closed(folder.folder());
            QVERIFY(closed.isClosed());
            saved = window->save();
        }
        QVERIFY(!saved);
        QCOMPARE(folder.bytes(), before);
        // Only the template remains in the folder after the failed save.
        QCOMPARE(QDir(folder.folder()).entryList(QDir::Files), QStringList{"Fatura_Grafik.fr3"});
        QCOMPARE(messages.messages().size(), 1);
        // Exactly one message is shown; it begins with the save failure text and names the reason.
        QVERIFY(messages.messages().front().text.startsWith(saveFailure));
        QVERIFY2(messages.messages().front().text.contains(reason), qPrintable(messages.messages().front().text));
        QVERIFY(window->isVisible());
        // The window stays open and still marked modified, so the work can be saved later.
        QVERIFY(window->isWindowModified());
    }

    void closingWithChangesAsksWhetherToSave_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes saves") << true;
        QTest::newRow("no leaves the file") << false;
    }

    void closingWithChangesAsksWhetherToSave()
    {
        QFETCH(bool, yes);
        ui::ScriptedMessageService messages;
        TemplateFolder folder;
        const QByteArray before = folder.bytes();
        auto window = openDesigner(folder.path());
        trigger(*window, "addLine");
        const QByteArray changed = writeTemplate(window->document().reportTemplate());
        // The answer is scripted before closing: yes is expected to save, and no to leave the
        // file.
        messages.answer(yes);
        window->close();
        // Whoever closes the window gets control back before the question: a program ending
        // on a signal closes the windows one per step, the question among them.
        QVERIFY2(messages.messages().isEmpty(), qPrintable(messages.messages().value(0).text));
        // The question is asked only after close() returns; QTRY_VERIFY runs the event loop until
        // the window hides.
        QTRY_VERIFY(!window->isVisible());
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.messages().front().text,
                 QStringLiteral("Yaptığınız değişiklikleri kaydetmek istiyor musunuz?"));
        // Yes writes what the document held at close time, and no leaves the bytes as they were.
        QCOMPARE(folder.bytes(), yes ? changed : before);
    }

    void closingWithoutChangesAsksNothing()
    {
        ui::ScriptedMessageService messages;
        TemplateFolder folder;
        auto window = openDesigner(folder.path());
        trigger(*window, "addRect");
        // Undoing the only edit returns to the saved state, so closing hides the window at once
        // without a question.
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
        window->close();
        QVERIFY(!window->isVisible());
        QVERIFY(messages.messages().isEmpty());
    }

    void thePreviewShowsTheWorkUnsaved()
    {
        TemplateFolder folder;
        const QByteArray before = folder.bytes();
        std::optional<ReportTemplate> previewed;
        // The preview callback receives the template held in memory, which lets the test see what
        // would be previewed without any save.
        auto window = openDesigner(folder.path(), [&](const ReportTemplate& t, QWidget*) { previewed = t; });
        window->document().select({{pageHeader, 0}});
        trigger(*window, "alignLeft");
        trigger(*window, "bringToFront");
        trigger(*window, "delete");
        trigger(*window, "preview");
        QVERIFY(previewed);
        // After the only page header object is deleted, the preview shows the empty header while
        // the file keeps its old bytes.
        QCOMPARE(*previewed, window->document().reportTemplate());
        QVERIFY(previewed->pageHeader->objects.empty());
        QCOMPARE(folder.bytes(), before);
    }

    void cutAndPasteMovesObjectsToTheBandClicked()
    {
        TemplateFolder folder;
        auto window = openDesigner(folder.path());
        window->document().select({{pageHeader, 0}});
        trigger(*window, "cut");
        QVERIFY(window->document().reportTemplate().pageHeader->objects.empty());
        // Clicking empty space in the data band at (150, 3) makes that band the paste target.
        QTest::mouseClick(window->view().viewport(), Qt::LeftButton, {}, onScreen(*window, lines, {150, 3}));
        trigger(*window, "paste");
        trigger(*window, "paste");
        const auto& pasted = window->document().reportTemplate().dataBands.front().band.objects;
        // Pasting twice from one cut gives two objects with different names, and the second is a
        // copy of the cut text.
        QCOMPARE(pasted.size(), size_t(2));
        QCOMPARE(std::get<TextObject>(pasted[1]).text, QStringLiteral("[Fr_Rapor_Ust.\"UNVANI\"]"));
        QVERIFY(nameOf(pasted[0]) != nameOf(pasted[1]));
    }
};

QTEST_MAIN(tst_designer_window)
#include "tst_designer_window.moc"
