/*
 * Benchmarks the issued invoices window over a temporary company database of 100,000 invoices.
 * LargeCompany builds the database with a script, then connects the invoice data module and opens
 * its datasets, timing the header dataset's fetch. benchIssuedInvoices first times opening and
 * closing the window over a plain parent until its grid has painted rows. It then keeps one window
 * open and times each keystroke in the customer-name filter until the grid repaints. Both results
 * are returned with millisecond figures, the invoice count and the fetch time.
 */
#include "reference_benchmarks.h"

#include "timing.h"

#include "data/fb/script.h"
#include "data/invoice_data_module.h"
#include "data/schema_setup.h"
#include "reference/issued_invoices_window.h"
#include "ui/filter_grid.h"
#include "ui/filter_header.h"
#include "ui/filter_table_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kInvoices = 100000;

// The invoices are made inside the engine, with the header trigger switched off so
// that each takes the totals written here instead of summing lines it does not have.
const char* const kInvoiceScript = R"(
ALTER TRIGGER SATIS_FATURASI_UST_BIU INACTIVE;
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE I INTEGER = 1;
  DECLARE AMOUNT NUMERIC(18,2);
BEGIN
  WHILE (I <= 100000) DO
  BEGIN
    AMOUNT = 50 + MOD(I * 37, 10000) / 100.00;
    INSERT INTO SATIS_FATURASI_UST (ID, TARIH, SAAT, SERI, EVRAK_NO, UNVANI, SICIL_NO, DOSYA_NO,
                                    ARA_TOPLAM, ISKONTO_TOPLAM, KDV_TOPLAM, GENEL_TOPLAM)
    VALUES (:I, DATEADD(MOD(:I, 730) DAY TO DATE '2024-01-01'), TIME '10:30', 'A', :I,
            DECODE(MOD(:I, 8), 0, 'ALİ', 1, 'AYŞE', 2, 'MEHMET', 3, 'FATMA', 4, 'İBRAHİM', 5, 'ÖZLEM',
                   6, 'ÇAĞLA', 'ŞÜKRÜ')
              || ' ' || DECODE(MOD(:I / 8, 7), 0, 'YILMAZ', 1, 'KAYA', 2, 'DEMİR', 3, 'ŞAHİN', 4, 'ÇELİK',
                               5, 'YILDIZ', 'ÖZTÜRK')
              || ' ' || MOD(:I, 997),
            'S-' || MOD(:I, 5000), 'D-' || :I,
            :AMOUNT, 0, :AMOUNT * 0.2, :AMOUNT * 1.2);
    I = I + 1;
  END
END^
SET TERM ; ^
ALTER TRIGGER SATIS_FATURASI_UST_BIU ACTIVE;
ALTER SEQUENCE GEN_SATIS_FATURASI_UST_ID RESTART WITH 100000;
)";

// A company database holding kInvoices invoices, connected through the invoice data
// module with the datasets open as the main window keeps them.
class LargeCompany {
public:
    LargeCompany()
    {
        // The database file sits in the temporary directory and goes away with it.
        const QString file = m_dir.filePath(QStringLiteral("BENCH.FDB"));
        {
            // The creating connection lives only in this block, so it is closed before the data
            // module attaches to the same file.
            fb::Database database;
            database.setLogin(user(), password());
            database.setFileName(file);
            data::createDatabase(database, data::companySchema());
            fb::runScript(database, QString::fromUtf8(kInvoiceScript));
        }
        m_module.setLogin(user(), password());
        m_module.Database.setFileName(file);
        m_module.Database.connect();
        QElapsedTimer clock;
        clock.start();
        // Only the header dataset's open is timed; the other datasets are opened after the clock
        // has been read.
        m_module.Tbl_Fatura_Ust.open();
        m_fetchMs = double(clock.nsecsElapsed()) / 1e6;
        m_module.Tbl_Fatura_Alt.open();
        m_module.Tbl_Tanimlar.open();
        m_module.Tbl_Stok_Kart.open();
    }

    [[nodiscard]] double fetchMs() const { return m_fetchMs; }
    [[nodiscard]] int invoiceCount() const { return m_module.Tbl_Fatura_Ust.recordCount(); }

private:
    static QString user() { return QStringLiteral("SYSDBA"); }
    static QString password() { return QStringLiteral("masterkey"); }

    // Declared before the module, so the module and its connection are destroyed before the
    // directory and its file are removed.
    QTemporaryDir m_dir;
    InvoiceDataModule m_module;
    double m_fetchMs = 0;
};

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    // Parented to the widget, so it is deleted along with that widget.
    explicit PaintCounter(QWidget* widget)
        : QObject(widget)
    {
        widget->installEventFilter(this);
    }

    [[nodiscard]] int count() const { return m_count; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_count;
        // Returning false lets every event, paints included, still reach the widget.
        return false;
    }

private:
    int m_count = 0;
};

void waitUntil(const std::function<bool()>& done)
{
    // Each pass handles pending events for at most 5 ms before checking the condition again; there
    // is no timeout.
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

ui::FilterGrid* gridOf(QWidget* window)
{
    return window->findChild<ui::FilterGrid*>();
}

// Opens the window over `main` until its grid has painted rows, then closes it.
void openAndClose(QWidget& main)
{
    auto* window = new IssuedInvoicesWindow(&main);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The counter is installed before show, so the very first paint is counted.
    const PaintCounter* painted = new PaintCounter(gridOf(window)->view()->viewport());
    window->show();
    const ui::FilterTableView* view = gridOf(window)->view();
    // Both conditions are needed: a paint made before the model has rows would otherwise end the
    // wait too early.
    waitUntil([&] { return painted->count() > 0 && view->model()->rowCount() > 0; });
    window->close();
    // Deletes the closed window now rather than later, so windows do not pile up across rounds.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QJsonObject milliseconds(const Timing& timing)
{
    QJsonObject result = timing.toJson();
    // Timing holds microseconds, so dividing by 1000 gives milliseconds.
    result.insert("median_ms", timing.percentile(0.5) / 1000.0);
    result.insert("p90_ms", timing.percentile(0.9) / 1000.0);
    return result;
}

} // namespace

QJsonObject benchIssuedInvoices(int rounds)
{
    const LargeCompany company;
    QWidget main;
    main.resize(833, 604);
    main.show();

    // Opening is measured over at most 15 rounds, preceded by Timing::measure's warm-up rounds.
    const Timing opening = Timing::measure(qMin(rounds, 15), [&] { openAndClose(main); });

    auto* window = new IssuedInvoicesWindow(&main);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    QApplication::setActiveWindow(window);
    ui::FilterGrid* grid = gridOf(window);
    const PaintCounter* painted = new PaintCounter(grid->view()->viewport());
    // Activating the UNVANI column's filter is expected to move the focus to its editor, which
    // focusWidget then returns as the cell to type into.
    grid->header()->activate(grid->datasetModel()->columnOfField(QStringLiteral("UNVANI")));
    waitUntil([&] { return painted->count() > 0; });
    QWidget* cell = QApplication::focusWidget();
    // Typing a name and taking it back, one key at a time.
    const QStringList keys{"a", "y", "ş", "", "", ""};
    int next = 0;
    const Timing keystroke = Timing::measure(rounds, [&] {
        // The keys are three letters followed by three Backspaces, so every six rounds the filter
        // is empty again. next advances during the warm-up rounds too, so timed rounds pick up the
        // cycle wherever warm-up left it.
        const QString key = keys[next++ % keys.size()];
        // The footer text is read before the key, so a change can be checked once the grid has
        // repainted.
        const QString footer = grid->footerText(QStringLiteral("GENEL_TOPLAM"));
        const int paintsBefore = painted->count();
        if (key.isEmpty())
            QTest::keyClick(cell, Qt::Key_Backspace);
        else
            QTest::sendKeyEvent(QTest::Click, cell, Qt::Key_unknown, key, Qt::NoModifier);
        // The round ends at the first viewport paint after the key.
        waitUntil([&] { return painted->count() > paintsBefore; });
        // This only warns; the round's time is kept even when the footer shows the same sum.
        if (grid->footerText(QStringLiteral("GENEL_TOPLAM")) == footer)
            qWarning("the footer did not change");
    });
    window->close();

    QJsonObject open = milliseconds(opening);
    open.insert("invoices", company.invoiceCount());
    open.insert("dataset_fetch_ms", company.fetchMs());
    QJsonObject typed = milliseconds(keystroke);
    typed.insert("invoices", company.invoiceCount());
    return {{"issued_invoices_open_100k", open}, {"issued_invoices_filter_keystroke_100k", typed}};
}
