/*
 * Benchmarks the program's windows over a ProgramFixture. benchRecalcCycleUi edits a quantity in
 * the main window's lines grid and times each edit until the totals panel paints the new grand
 * total. benchStartupAndLogin starts the bench program again as a child for each run. The child
 * runs runStartupChild, which prints when the login dialog is ready and how long the login took,
 * and the parent times startup from launching the child to that first line.
 */
#include "window_benchmarks.h"

#include "program_fixture.h"
#include "screen_probe.h"
#include "timing.h"

#include "app/application_setup.h"
#include "app/data_modules.h"
#include "app/login_dialog.h"
#include "core/program_settings.h"
#include "data/invoice_data_module.h"
#include "invoice/main_window.h"
#include "invoice/totals_panel.h"
#include "ui/dataset_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <cstdio>

namespace {

void connectCompany(const ProgramFixture& fixture)
{
    // Creates the program's data modules for the fixture's folder, then connects the invoice
    // module to BENCH.FDB in the data folder the settings name.
    createDataModules(fixture.programFolder());
    const core::DatabaseSettings settings(fixture.programFolder());
    invoiceDataModule->Database.setFileName(settings.dataFolder() + QStringLiteral("/BENCH.FDB"));
    invoiceDataModule->Database.connect();
}

QLineEdit* openEditor(const ui::DatasetGrid& grid)
{
    // The first visible line edit inside the grid's viewport is taken as the open cell editor.
    for (QLineEdit* editor : grid.viewport()->findChildren<QLineEdit*>())
        if (editor->isVisible())
            return editor;
    return nullptr;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // Returns the upper middle value for an even count, and 0 when there are no values.
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

QJsonObject benchRecalcCycleUi(int rounds)
{
    const ProgramFixture fixture;
    connectCompany(fixture);
    auto* window = new MainWindow;
    window->show();
    QApplication::setActiveWindow(window);
    auto* grid = window->findChild<ui::DatasetGrid*>(QStringLiteral("linesGrid"));
    auto* totals = window->findChild<TotalsPanel*>(QStringLiteral("totalsPanel"));
    const int quantityColumn = grid->datasetModel()->columnOfField(QStringLiteral("MIKTAR"));
    // Counts paints of the totals panel and of the widgets inside it.
    const PaintCounter totalsPainted(totals);
    int quantity = 2;
    const Timing timing = Timing::measure(rounds, [&] {
        const QString before = totals->shownValue(QStringLiteral("GENEL TOPLAM"));
        const int paintsBefore = totalsPainted.count();
        // Row 25's quantity cell is made current, and an editor is opened only if none is open
        // already.
        grid->setCurrentIndex(grid->model()->index(25, quantityColumn));
        if (!grid->isEditorOpen())
            grid->edit(grid->currentIndex());
        QLineEdit* editor = openEditor(*grid);
        // Without a visible editor the round ends at once, and that time is still recorded.
        if (!editor)
            return;
        editor->selectAll();
        // quantity starts at 2, so the rounds type 4, 5 and so on up to 10, then 2, 3, 4;
        // consecutive rounds never type the same value, so the total can change every round.
        QTest::keyClicks(editor, QString::number(quantity++ % 9 + 2));
        QTest::keyClick(editor, Qt::Key_Return);
        // Done when the user sees it: the new total painted.
        waitUntil([&] {
            // Both conditions are needed, since the shown value can change before the panel has
            // repainted.
            return totals->shownValue(QStringLiteral("GENEL TOPLAM")) != before && totalsPainted.count() > paintsBefore;
        });
    });
    // Rolling back discards the edited quantities.
    invoiceDataModule->Transaction.rollback();
    window->close();
    QJsonObject result = timing.toJson();
    result.insert("median_ms", timing.percentile(0.5) / 1000.0);
    return {{"recalc_cycle_ui", result}};
}

int runStartupChild(const QString& programFolder)
{
    prepareApplication();
    QElapsedTimer clock;
    auto* login = new LoginDialog(programFolder);
    login->show();
    // The dialog counts as ready once it is visible and its company list has entries.
    waitUntil([&] { return login->isVisible() && login->findChild<QComboBox*>("companyCombo")->count() > 0; });
    // The parent reads this line as the end of startup.
    std::printf("login\n");
    std::fflush(stdout);
    login->findChild<QComboBox*>("companyCombo")->setEditText(ProgramFixture::company());
    login->findChild<QLineEdit*>("userNameEdit")->setText(ProgramFixture::user());
    login->findChild<QLineEdit*>("passwordEdit")->setText(ProgramFixture::password());
    clock.start();
    login->logIn();
    // Waits for the main window to exist and be visible, then runs one more event pass before the
    // time is read.
    waitUntil([] { return mainWindow && mainWindow->isVisible(); });
    QCoreApplication::processEvents();
    // Reported as "main <ms>" and flushed at once, so the parent reads it while the child is still
    // running.
    std::printf("main %.3f\n", double(clock.nsecsElapsed()) / 1e6);
    std::fflush(stdout);
    delete login;
    return 0;
}

QJsonObject benchStartupAndLogin(const QString& benchProgram, int runs)
{
    const ProgramFixture fixture;
    std::vector<double> startup;
    std::vector<double> login;
    for (int run = 0; run < runs; ++run) {
        QProcess child;
        // Only the child's error channel is forwarded; its standard output is read here line by
        // line.
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer clock;
        clock.start();
        child.start(benchProgram, {QStringLiteral("--child-startup"), fixture.programFolder()});
        // Keeps reading until 30 s pass with no output or the child has stopped.
        while (child.waitForReadyRead(30000)) {
            while (child.canReadLine()) {
                const QString line = QString::fromUtf8(child.readLine()).trimmed();
                if (line == QLatin1String("login"))
                    startup.push_back(double(clock.nsecsElapsed()) / 1e6);
                else if (line.startsWith(QLatin1String("main ")))
                    login.push_back(line.mid(5).toDouble());
            }
            if (child.state() == QProcess::NotRunning)
                break;
        }
        child.waitForFinished(30000);
    }
    // The medians cover the values actually received, while runs is the number of children
    // started.
    return {{"startup_to_login", QJsonObject{{"runs", runs}, {"median_ms", median(startup)}}},
            {"login_to_main", QJsonObject{{"runs", runs}, {"median_ms", median(login)}}}};
}
