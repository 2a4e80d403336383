/*
 * Drives ImportWindow through its widgets inside a ReferenceFixture: its fixed form and tab order,
 * the preview marks that follow the start row and record count, a full import started from
 * ServiceItemWindow, and the ways an import ends without committing. Tests choose a file directly
 * with chooseFile and then set the range with setRange, which finds the two spin boxes by object
 * name. The file dialog and the import window run modal event loops, so code that must act inside
 * them is queued beforehand, either as a zero-delay timer or through onFileDialog, which polls for
 * the dialog.
 */
#include "fixture_files.h"
#include "reference/import_window.h"
#include "reference/reference_fixture.h"
#include "reference/service_item_window.h"
#include "reference/sheet_preview.h"

#include <QFileDialog>
#include <QLabel>
#include <QProgressBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

using ui::Message;
using ui::MessageButtons;
using ui::MessageIcon;

namespace {

// The only message expected after a successful import.
const Message kCompleted{QStringLiteral("Aktarım İşlemi Tamamlandı."), QStringLiteral("Bilgi"),
                         MessageIcon::Information, MessageButtons::Ok};

QSpinBox* spin(QWidget* window, const char* name)
{
    return window->findChild<QSpinBox*>(QLatin1String(name));
}

// Sets the start row before the record count; the last row in range is the count plus one,
// whatever the start.
void setRange(QWidget* window, int start, int count)
{
    spin(window, "startRowSpin")->setValue(start);
    spin(window, "recordCountSpin")->setValue(count);
}

// Runs `step` on the modal file dialog as soon as it opens.
void onFileDialog(const std::function<void(QFileDialog*)>& step)
{
    // The timer must exist before the dialog opens, because the call that opens the dialog returns
    // only once it closes; the timer keeps firing inside the dialog's event loop.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, step] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            // The timer has no parent, so it is scheduled for deletion once the dialog has been
            // found.
            poll->deleteLater();
            step(dialog);
        }
    });
    poll->start(20);
}

} // namespace

class tst_import_window : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void formAsUsersKnowIt()
    {
        ReferenceFixture f;
        QPointer<ImportWindow> window = f.show<ImportWindow>();
        QCOMPARE(window->windowTitle(), QStringLiteral("Excel'den Veri Al"));
        // The form offers no system menu or close button and cannot be resized, since its minimum
        // and maximum sizes match.
        QVERIFY(!(window->windowFlags() & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)));
        QCOMPARE(window->minimumSize(), window->maximumSize());
        const struct {
            const char* name;
            int start;
            int lowest;
        } spins[] = {{"codeColumnSpin", 1, 1},       {"nameColumnSpin", 2, 1},        {"vatColumnSpin", 3, INT_MIN},
                     {"unitColumnSpin", 4, INT_MIN}, {"priceColumnSpin", 5, INT_MIN}, {"startRowSpin", 1, 1},
                     {"recordCountSpin", 1, 1}};
        // Each spin box must start at its listed value and report its listed minimum.
        for (const auto& expected : spins) {
            QCOMPARE(spin(window, expected.name)->value(), expected.start);
            QCOMPARE(spin(window, expected.name)->minimum(), expected.lowest);
        }
        spin(window, "codeColumnSpin")->setFocus();
        QStringList order;
        for (int i = 0; i < 9; ++i) {
            QWidget* focus = QApplication::focusWidget();
            // Focus can land on a spin box's inner editor, so the name recorded is that of the
            // spin box around it.
            if (qobject_cast<QAbstractSpinBox*>(focus->parentWidget()))
                focus = focus->parentWidget();
            order << focus->objectName();
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        // The price column spin comes last, after the close button, instead of following the unit
        // column.
        QCOMPARE(order.mid(0, 9),
                 (QStringList{"codeColumnSpin", "nameColumnSpin", "vatColumnSpin", "unitColumnSpin", "startRowSpin",
                              "recordCountSpin", "importButton", "closeButton", "priceColumnSpin"}));
        // Control+Escape must close the window.
        QTest::keyClick(window, Qt::Key_Escape, Qt::ControlModifier);
        QVERIFY(f.closed(window));
    }

    void previewMarksTheRange()
    {
        ReferenceFixture f;
        QPointer<ImportWindow> window = f.show<ImportWindow>();
        window->chooseFile(fixturePath(QStringLiteral("tariff.ods")));
        auto* preview = window->findChild<SheetPreview*>();
        // The range is rows 2 to 4; row 4 has an empty name in the tariff, so it is marked Skipped
        // rather than Imported, and row 5 lies outside.
        setRange(window, 2, 3);
        using Mark = SheetPreview::RowMark;
        QCOMPARE(preview->mark(1), Mark::Outside);
        QCOMPARE(preview->mark(2), Mark::Imported);
        QCOMPARE(preview->mark(4), Mark::Skipped);
        QCOMPARE(preview->mark(5), Mark::Outside);
        // item takes zero-based indexes, so item(2, 1) is sheet row 3, column 2, while mark takes
        // the one-based sheet row.
        QCOMPARE(preview->item(2, 1)->text(), QString::fromUtf8("Şırınga Ölçümü ğüşıöç"));
        QVERIFY(window->findChild<QLabel*>(QStringLiteral("rangeLabel"))->text().contains(QStringLiteral("2 - 4")));
        // A count of 5 moves the last row to 6 and keeps the start at 2, so rows 5 and 6 join the
        // range.
        spin(window, "recordCountSpin")->setValue(5);
        QCOMPARE(preview->mark(5), Mark::Imported);
        QCOMPARE(preview->mark(6), Mark::Imported);
        QCOMPARE(preview->mark(7), Mark::Outside);
        window->close();
    }

    // From the service item window: the items go in, are committed, and the list shows
    // them with the last one stored current.
    void importFromTheServiceItemWindow()
    {
        ReferenceFixture f;
        QPointer<ServiceItemWindow> items = f.show<ServiceItemWindow>();
        // Queued before the click because the click opens the import window modally and returns
        // only when that window closes; the timer fires inside the window's event loop.
        QTimer::singleShot(0, [] {
            auto* window = qobject_cast<ImportWindow*>(QApplication::activeModalWidget());
            QVERIFY(window);
            window->chooseFile(fixturePath(QStringLiteral("tariff.xlsx")));
            setRange(window, 2, 9);
            QTest::mouseClick(window->findChild<QAbstractButton*>(QStringLiteral("importButton")), Qt::LeftButton);
        });
        // The click returns only after the import window has closed.
        f.click(items, "importButton");
        QCOMPARE(f.messages.messages(), QList<Message>{kCompleted});
        QVERIFY(importWindow == nullptr);
        // Rows 2 to 10, less the unnamed row 4, give 8 committed items.
        QCOMPARE(f.committedCount(QStringLiteral("STOK_KARTI")), 8);
        // Zero-based row 7 is the eighth stored item, the formula-priced row that ends the range.
        QCOMPARE(f.dm.Tbl_Stok_Kart.currentRow(), 7);
        QCOMPARE(f.value(f.dm.Tbl_Stok_Kart, "STOK_ADI").asString(), QString::fromUtf8("Formüllü Fiyat"));
        f.click(items, "cancelButton");
    }

    // The heading row fails: the message names the row and cell, the window stays open,
    // nothing is committed.
    void failureKeepsTheWindowOpen()
    {
        ReferenceFixture f;
        QPointer<ImportWindow> window = f.show<ImportWindow>();
        window->chooseFile(fixturePath(QStringLiteral("tariff.xls")));
        // The range is rows 1 to 4 and starts on the heading row, whose VAT column holds the
        // caption KDV.
        setRange(window, 1, 3);
        f.click(window, "importButton");
        QCOMPARE(f.messages.messages().size(), 1);
        const Message shown = f.messages.messages().first();
        QCOMPARE(shown.icon, MessageIcon::Error);
        QVERIFY2(shown.text.contains(QStringLiteral("1. satır")) && shown.text.contains(QStringLiteral("\"KDV\"")),
                 qPrintable(shown.text));
        // After the failure the window stays open, is no longer importing and lets the user close
        // it.
        QVERIFY(!f.closed(window));
        QVERIFY(!window->isImporting());
        QVERIFY(window->findChild<QAbstractButton*>(QStringLiteral("closeButton"))->isEnabled());
        // The failing row remains in insert state in Tbl_Stok_Kart, yet nothing reaches the
        // database.
        QCOMPARE(f.dm.Tbl_Stok_Kart.state(), fb::DatasetState::Insert);
        QCOMPARE(f.committedCount(QStringLiteral("STOK_KARTI")), 0);
        window->close();
    }

    // Without a chosen file the import asks for one; the dialog offers .xls first.
    void cancelledFileDialogImportsNothing()
    {
        ReferenceFixture f;
        QPointer<ImportWindow> window = f.show<ImportWindow>();
        QStringList filters;
        // Set up before the click, since clicking import with no file chosen opens the modal
        // dialog and blocks until it closes.
        onFileDialog([&](QFileDialog* dialog) {
            filters = dialog->nameFilters();
            dialog->reject();
        });
        f.click(window, "importButton");
        // The first filter is .xls and the last accepts any file.
        QCOMPARE(filters.value(0), QStringLiteral("*.xls (*.xls)"));
        QVERIFY(filters.last().endsWith(QStringLiteral("(*)")));
        // Rejecting the dialog ends the import quietly, with no message and no record.
        QVERIFY(f.messages.messages().isEmpty());
        QVERIFY(!f.closed(window));
        QCOMPARE(f.dm.Tbl_Stok_Kart.recordCount(), 0);
        window->close();
    }

    void unreadableFileLeavesTheWindowOpen()
    {
        ReferenceFixture f;
        QPointer<ImportWindow> window = f.show<ImportWindow>();
        const QString path = m_dir.filePath(QStringLiteral("notes.xls"));
        QFile notes(path);
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("not a spreadsheet\n");
        notes.close();
        // chooseFile lets the SheetError reach its caller, and the file label keeps its no-file
        // text, so the failed choice is not taken as the chosen file.
        QVERIFY_THROWS_EXCEPTION(import::SheetError, window->chooseFile(path));
        QCOMPARE(window->findChild<QLabel*>(QStringLiteral("fileLabel"))->text(), QStringLiteral("Dosya seçilmedi."));
        QVERIFY(!f.closed(window));
        QCOMPARE(f.dm.Tbl_Stok_Kart.recordCount(), 0);
        window->close();
    }

    // A long import shows its progress and stops when asked: what went in stays, uncommitted.
    void longImportShowsProgressAndStops()
    {
        ReferenceFixture f;
        const QString path = m_dir.filePath(QStringLiteral("long.csv"));
        QFile csv(path);
        QVERIFY(csv.open(QIODevice::WriteOnly));
        // Each row holds code K<n>, name Ad <n>, VAT 10, unit Adet and price n,5 with a decimal
        // comma.
        for (int row = 1; row <= 10000; ++row)
            csv.write(QStringLiteral("K%1;Ad %1;10;Adet;%1,5\n").arg(row).toUtf8());
        csv.close();
        QPointer<ImportWindow> window = f.show<ImportWindow>();
        window->chooseFile(path);
        // A count of 9999 makes the range rows 1 to 10000, the whole file.
        setRange(window, 1, 9999);
        auto* progress = window->findChild<QProgressBar*>();
        QTimer stopper;
        // This fires during the click on import, which requires the import to process events as it
        // runs; it presses stop once progress has passed row 1.
        connect(&stopper, &QTimer::timeout, window, [&] {
            if (progress->value() > 1)
                f.click(window, "stopButton");
        });
        stopper.start(5);
        f.click(window, "importButton");
        stopper.stop();
        QCOMPARE(f.messages.messages().size(), 1);
        QCOMPARE(f.messages.messages().first().title, QStringLiteral("Uyarı"));
        const int stoppedAt = progress->value();
        QVERIFY(stoppedAt > 1 && stoppedAt < 10000);
        // The progress value is the row where the import stopped, and that row is not stored; from
        // start row 1, stopping at 40 would leave rows 1 to 39, that is stoppedAt - 1 records.
        QCOMPARE(f.dm.Tbl_Stok_Kart.recordCount(), stoppedAt - 1);
        // Stopping keeps the stored rows in the dataset but commits none of them.
        QCOMPARE(f.committedCount(QStringLiteral("STOK_KARTI")), 0);
        QVERIFY(!f.closed(window));
        window->close();
    }
};

QTEST_MAIN(tst_import_window)
#include "tst_import_window.moc"
