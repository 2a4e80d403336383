/*
 * Command-line driver of the benchmarks. Started with one of the internal child flags, it runs
 * only that child's work and returns. Otherwise it runs each benchmark the positional names ask
 * for, merges their figures into one JSON object and prints it. The large companies go through
 * Fixtures, made or checked once per invoice count before any child that needs them starts, and
 * their build times and disk sizes are reported under "fixtures".
 */
#include "company_fixture.h"
#include "import_benchmark.h"
#include "large_print.h"
#include "large_session.h"
#include "large_windows.h"
#include "line_store_cycle.h"
#include "print_benchmark.h"
#include "server_line_store_cycle.h"
#include "window_benchmarks.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <map>
#include <memory>

namespace {

// Later keys overwrite earlier ones of the same name.
void merge(QJsonObject& into, const QJsonObject& from)
{
    for (auto it = from.begin(); it != from.end(); ++it)
        into.insert(it.key(), it.value());
}

// The large companies, each made or checked at most once in a run.
class Fixtures {
public:
    explicit Fixtures(QString root)
        : m_root(std::move(root))
    {
    }

    const CompanyFixture& of(int invoices)
    {
        // operator[] inserts an empty slot on first use, so each slot is filled once and later
        // calls return the same fixture.
        std::unique_ptr<CompanyFixture>& fixture = m_made[invoices];
        if (!fixture)
            fixture = std::make_unique<CompanyFixture>(m_root, invoices);
        return *fixture;
    }

    [[nodiscard]] QJsonObject toJson() const
    {
        QJsonObject result;
        // std::map keeps the counts in ascending order, so 100000 is listed before 1000000.
        for (const auto& [invoices, fixture] : m_made)
            result.insert(QString::number(invoices),
                          QJsonObject{{"folder", fixture->folder()},
                                      {"made_s", fixture->madeSeconds()},
                                      {"disk_mib", double(fixture->bytesOnDisk()) / (1024.0 * 1024.0)}});
        return result;
    }

private:
    QString m_root;
    std::map<int, std::unique_ptr<CompanyFixture>> m_made;
};

} // namespace

// Prints the figures of the chosen benchmarks (all when none is named) as one JSON object.
int main(int argc, char* argv[])
{
    // Set before QApplication exists, unless the caller already chose a platform; the offscreen
    // platform lets windows be created and painted without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({"rounds", "rounds per benchmark", "n", "1000"});
    parser.addOption(
        {"fixtures", "folder keeping the large companies between runs", "dir",
         QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../bench-fixtures"))});
    parser.addOption({"child-startup", "internal: one cold start-up", "program-folder"});
    parser.addOption({"child-session", "internal: one session over a large company", "program-folder"});
    parser.addOption({"child-group", "internal: window benchmarks over a large company", "group"});
    parser.addOption({"invoices", "internal: the large company of the window benchmarks", "n"});
    parser.addOption({"suffix", "internal: the figures' name ending", "text"});
    parser.addPositionalArgument("names", "benchmarks to run; \"fixtures\" only makes the large companies");
    parser.process(app);
    // Child modes come first and return at once, so a child never runs the parent's benchmarks;
    // the start-up and session children need no rounds.
    if (parser.isSet("child-startup"))
        return runStartupChild(parser.value("child-startup"));
    if (parser.isSet("child-session"))
        return runSessionChild(parser.value("child-session"));
    // A missing or non-numeric value gives 0, which is raised to 1.
    const int rounds = qMax(1, parser.value("rounds").toInt());
    if (parser.isSet("child-group"))
        return runWindowGroupChild(parser.value("child-group"),
                                   CompanyFixture(parser.value("fixtures"), parser.value("invoices").toInt()), rounds,
                                   parser.value("suffix"));

    const QStringList names = parser.positionalArguments();
    // With no names, every benchmark runs.
    const auto wanted = [&](const char* name) { return names.isEmpty() || names.contains(QLatin1String(name)); };
    Fixtures fixtures(parser.value("fixtures"));
    QJsonObject result;
    if (wanted("fixtures")) {
        // Naming "fixtures" builds only the two large companies; with no names they are built here
        // too, before any benchmark runs.
        fixtures.of(100000);
        fixtures.of(1000000);
    }
    if (wanted("line_store_cycle"))
        merge(result, benchLineStoreCycle(rounds));
    if (wanted("server_line_store_cycle"))
        merge(result, benchServerLineStoreCycle(rounds));
    // Caps per benchmark: a rounds of 1000 gives 300 UI cycles, 30 prints and 3 imports.
    if (wanted("recalc_cycle_ui"))
        merge(result, benchRecalcCycleUi(qMin(rounds, 300)));
    if (wanted("print_pdf_100_lines"))
        merge(result, benchPrintPdf(qMin(rounds, 30)));
    if (wanted("startup_to_login") || wanted("login_to_main"))
        merge(result, benchStartupAndLogin(QCoreApplication::applicationFilePath(), 7));
    if (wanted("import_10k") || wanted("import_10k_raw"))
        merge(result, benchImport10k(qMin(rounds, 3)));
    // The large companies: each benchmark at most a few rounds, as one takes seconds today.
    const QString bench = QCoreApplication::applicationFilePath();
    const QString root = parser.value("fixtures");
    const auto group = [&](const char* name, int invoices, const char* suffix, int cap) {
        // The company is made or checked in the parent, whose Fixtures reports it, before the
        // child is launched on the same fixtures folder.
        fixtures.of(invoices);
        merge(result,
              benchWindowGroup(bench, QLatin1String(name), root, invoices, qMin(rounds, cap), QLatin1String(suffix)));
    };
    if (wanted("customer_window_open_100k"))
        group("customers", 100000, "100k", 15);
    // Any one of the three issued names runs the whole issued group.
    if (wanted("issued_invoices_open_100k") || wanted("issued_invoices_filter_keystroke_100k")
        || wanted("issued_invoices_dropdown_100k"))
        group("issued", 100000, "100k", 10);
    if (wanted("issued_invoices_open_1m") || wanted("issued_invoices_filter_keystroke_1m")
        || wanted("issued_invoices_dropdown_1m"))
        group("issued", 1000000, "1m", 10);
    if (wanted("save_1m"))
        group("save", 1000000, "1m", 10);
    if (wanted("print_1m"))
        merge(result, benchLargePrint(fixtures.of(1000000), qMin(rounds, 5), QStringLiteral("1m")));
    if (wanted("login_to_main_1m") || wanted("rss_main_1m_mib") || wanted("rss_issued_1m_mib"))
        merge(result, benchLargeSession(bench, fixtures.of(1000000), qMin(rounds, 5), QStringLiteral("1m")));
    // Only the companies this run made or checked are reported.
    if (const QJsonObject made = fixtures.toJson(); !made.isEmpty())
        result.insert("fixtures", made);
    // Indented JSON, unlike the children's single compact line.
    std::fputs(QJsonDocument(result).toJson().constData(), stdout);
    return 0;
}
