/*
 * Runs window benchmarks inside a child process and hands their figures back to a parent. The
 * parent's benchWindowGroup starts this program with the child-group flag. The child logs in
 * through the login window, runs one group against the shared main window, and prints a single
 * line of compact JSON, which the parent parses. Each benchmark alternates a window action with
 * one or more raw floors, read over a RawConnection to the same database, and puts the floor
 * beside the window time.
 */
#include "large_windows.h"

#include "company_fixture.h"
#include "raw_connection.h"
#include "raw_floors.h"
#include "screen_probe.h"
#include "session.h"
#include "timing.h"

#include "invoice/main_window.h"
#include "reference/customer_window.h"
#include "reference/issued_invoices_window.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QJsonDocument>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <cstdio>

namespace {

const QString kCustomerNameCaption = QStringLiteral("Cari Ünvanı");

// Deletes the window now rather than at a later turn of the event loop. Delete-on-close only
// queues a deferred delete, and sending the posted deferred deletes runs it at once, so rounds do
// not leave closed windows alive behind them.
void closeNow(QWidget* window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A new "Teslim Eden" typed into the current invoice, then "Kaydet" until the window has
// processed what it redraws; beside storing the same field and re-reading the invoice.
QJsonObject benchSave(const CompanyFixture& fixture, int rounds, const QString& suffix)
{
    auto* deliveredBy = mainWindow->findChild<QLineEdit*>(QStringLiteral("deliveredByEdit"));
    QAction* save = mainWindow->action(QStringLiteral("saveInvoice"));
    // The invoice currently shown, read from its number field.
    const int invoiceId = mainWindow->findChild<QLineEdit*>(QStringLiteral("invoiceNumberEdit"))->text().toInt();
    RawConnection raw(fixture.databasePath());
    // Counts saves, so each round types and stores a text the field did not hold before.
    int edits = 0;
    const std::vector<Timing> timings = Timing::alternate(
        rounds,
        {[&] {
             // Focusing, selecting and typing happen outside the timed part, so only the save and
             // the events it posts are measured.
             deliveredBy->setFocus();
             deliveredBy->selectAll();
             QTest::keyClicks(deliveredBy, QStringLiteral("DR. KAYA %1").arg(++edits));
             return Timing::time([&] {
                 save->trigger();
                 QCoreApplication::processEvents();
             });
         },
         [&] {
             // The floor stores the same text the window just saved; `edits` was already
             // incremented by the window round.
             return Timing::time([&] { storeAndReread(raw, invoiceId + 1, QStringLiteral("DR. KAYA %1").arg(edits)); });
         }});
    return besideFloor(QStringLiteral("save_") + suffix, timings[0], timings[1]);
}

// Each round builds, shows and closes a fresh window, so every open pays for its own first query
// and paint. The floors read the unfiltered first page, the row count and the footer sums.
QJsonObject benchIssuedOpen(RawConnection& raw, int rounds, const QString& suffix)
{
    const std::vector<Timing> timings =
        Timing::alternate(rounds,
                          {[&] {
                               auto* window = new IssuedInvoicesWindow(mainWindow);
                               const double micros = Timing::time([&] { showUntilRowsPainted(*window); });
                               closeNow(window);
                               return micros;
                           },
                           [&] { return Timing::time([&] { readIssuedPage(raw, QString()); }); },
                           [&] { return Timing::time([&] { countIssued(raw, QString()); }); },
                           [&] { return Timing::time([&] { readIssuedSums(raw); }); }});
    // The count (for the scroll bar) and the footer sums beside the page, each on its own.
    QJsonObject result = besideFloor(QStringLiteral("issued_invoices_open_") + suffix, timings[0], timings[1]);
    result.insert(QStringLiteral("issued_invoices_count_%1_raw").arg(suffix), timings[2].toJsonMs());
    result.insert(QStringLiteral("issued_invoices_sums_%1_raw").arg(suffix), timings[3].toJsonMs());
    return result;
}

// Typing a customer name into the filter row and taking it back, one key at a time, each
// until the grid has painted the rows it lets through.
QJsonObject benchIssuedKeystroke(RawConnection& raw, int rounds, const QString& suffix)
{
    auto* window = new IssuedInvoicesWindow(mainWindow);
    showUntilRowsPainted(*window);
    QApplication::setActiveWindow(window);
    QAbstractItemView* grid = gridOf(*window);
    QWidget* cell = clickFilterCell(*grid, kCustomerNameCaption);
    // One counter watches the grid's viewport for all rounds.
    const PaintCounter painted(grid->viewport());
    // Three letters go in, then three empty entries that each take one character back, so the
    // filter returns to empty every six rounds: a, ay, ayş, ay, a, then nothing.
    const QStringList keys{"a", "y", "ş", "", "", ""};
    int next = 0;
    QString typed;
    const std::vector<Timing> timings =
        Timing::alternate(rounds,
                          {[&] {
                               const QString key = keys[next++ % keys.size()];
                               // `typed` mirrors the filter text, so the raw floors query exactly
                               // what the grid filters on.
                               typed = key.isEmpty() ? typed.chopped(1) : typed + key;
                               return Timing::time([&] {
                                   typeKey(cell, key);
                                   painted.waitForPaint();
                               });
                           },
                           [&] { return Timing::time([&] { readIssuedPage(raw, typed); }); },
                           [&] { return Timing::time([&] { countIssued(raw, typed); }); }});
    closeNow(window);
    QJsonObject result =
        besideFloor(QStringLiteral("issued_invoices_filter_keystroke_") + suffix, timings[0], timings[1]);
    result.insert(QStringLiteral("issued_invoices_filter_count_%1_raw").arg(suffix), timings[2].toJsonMs());
    return result;
}

// The value list of the customer-name filter opened until it has painted, and closed.
QJsonObject benchIssuedDropDown(RawConnection& raw, int rounds, const QString& suffix)
{
    auto* window = new IssuedInvoicesWindow(mainWindow);
    showUntilRowsPainted(*window);
    QApplication::setActiveWindow(window);
    QWidget* cell = clickFilterCell(*gridOf(*window), kCustomerNameCaption);
    // The clicked cell may be the combo box itself or sit inside one, so its parent is tried
    // second.
    auto* dropDown = qobject_cast<QComboBox*>(cell);
    if (!dropDown)
        dropDown = qobject_cast<QComboBox*>(cell->parentWidget());
    if (!dropDown)
        qFatal("the customer-name filter has no value list");
    const std::vector<Timing> timings =
        Timing::alternate(rounds,
                          {[&] {
                               // A new counter each round, made before the popup opens, so only
                               // the paints of this opening count.
                               const PaintCounter painted(dropDown->view()->viewport());
                               const double micros = Timing::time([&] {
                                   dropDown->showPopup();
                                   waitUntil([&] { return dropDown->view()->isVisible() && painted.count() > 0; });
                               });
                               // Closing stays outside the timing, and the events are processed so
                               // the popup is gone before the next round opens it.
                               dropDown->hidePopup();
                               QCoreApplication::processEvents();
                               return micros;
                           },
                           [&] { return Timing::time([&] { readCustomerNameValues(raw); }); }});
    closeNow(window);
    return besideFloor(QStringLiteral("issued_invoices_dropdown_") + suffix, timings[0], timings[1]);
}

// The same shape as the issued-invoices open: a fresh customer window per round, beside reading
// the customers' first page.
QJsonObject benchCustomerWindow(RawConnection& raw, int rounds, const QString& suffix)
{
    const std::vector<Timing> timings =
        Timing::alternate(rounds,
                          {[&] {
                               auto* window = new CustomerWindow(mainWindow);
                               const double micros = Timing::time([&] { showUntilRowsPainted(*window); });
                               closeNow(window);
                               return micros;
                           },
                           [&] { return Timing::time([&] { readCustomerPage(raw); }); }});
    return besideFloor(QStringLiteral("customer_window_open_") + suffix, timings[0], timings[1]);
}

// Keys already present are overwritten by the values from `from`.
void merge(QJsonObject& into, const QJsonObject& from)
{
    for (auto it = from.begin(); it != from.end(); ++it)
        into.insert(it.key(), it.value());
}

} // namespace

int runWindowGroupChild(const QString& group, const CompanyFixture& fixture, int rounds, const QString& suffix)
{
    // Every group starts from a logged-in main window, which the benchmarks reach through
    // mainWindow.
    logInToMainWindow(fixture.programFolder());
    QJsonObject result;
    // The save group opens its own connection inside benchSave, while the others share one
    // connection across their benchmarks. Any group other than save and issued runs the customer
    // window.
    if (group == QLatin1String("save")) {
        result = benchSave(fixture, rounds, suffix);
    } else {
        RawConnection raw(fixture.databasePath());
        if (group == QLatin1String("issued")) {
            merge(result, benchIssuedOpen(raw, rounds, suffix));
            // Three times the rounds, so the six-step key cycle is repeated: 10 rounds give 30
            // keystrokes, five full cycles.
            merge(result, benchIssuedKeystroke(raw, rounds * 3, suffix));
            merge(result, benchIssuedDropDown(raw, rounds, suffix));
        } else {
            merge(result, benchCustomerWindow(raw, rounds, suffix));
        }
    }
    // One compact line, so the parent can take it as the last line of the output.
    std::fputs(QJsonDocument(result).toJson(QJsonDocument::Compact).constData(), stdout);
    std::fputs("\n", stdout);
    return 0;
}

QJsonObject benchWindowGroup(const QString& benchProgram, const QString& group, const QString& fixturesRoot,
                             int invoices, int rounds, const QString& suffix)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(benchProgram,
                {QStringLiteral("--child-group"), group, QStringLiteral("--fixtures"), fixturesRoot,
                 QStringLiteral("--invoices"), QString::number(invoices), QStringLiteral("--rounds"),
                 QString::number(rounds), QStringLiteral("--suffix"), suffix});
    // There is no timeout; a child that fails or exits non-zero stops the parent, naming the
    // group.
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        qFatal("the %s benchmarks failed", qPrintable(group));
    // The figures are the last line; the program may have written before them.
    const QList<QByteArray> lines = child.readAllStandardOutput().trimmed().split('\n');
    // If that line is not valid JSON, fromJson gives a null document and this returns an empty
    // object.
    return QJsonDocument::fromJson(lines.last()).object();
}
