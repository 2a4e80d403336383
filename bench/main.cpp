#include "import_benchmark.h"
#include "line_store_cycle.h"
#include "print_benchmark.h"
#include "reference_benchmarks.h"
#include "window_benchmarks.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace {

void merge(QJsonObject& into, const QJsonObject& from)
{
    for (auto it = from.begin(); it != from.end(); ++it)
        into.insert(it.key(), it.value());
}

} // namespace

// Prints the figures of the chosen benchmarks (all when none is named) as one JSON object.
int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({"rounds", "rounds per benchmark", "n", "1000"});
    parser.addOption({"child-startup", "internal: one cold start-up", "program-folder"});
    parser.addPositionalArgument("names", "benchmarks to run");
    parser.process(app);
    if (parser.isSet("child-startup"))
        return runStartupChild(parser.value("child-startup"));

    const int rounds = qMax(1, parser.value("rounds").toInt());
    const QStringList names = parser.positionalArguments();
    const auto wanted = [&](const char* name) { return names.isEmpty() || names.contains(QLatin1String(name)); };
    QJsonObject result;
    if (wanted("line_store_cycle"))
        merge(result, benchLineStoreCycle(rounds));
    if (wanted("recalc_cycle_ui"))
        merge(result, benchRecalcCycleUi(qMin(rounds, 300)));
    if (wanted("print_pdf_100_lines"))
        merge(result, benchPrintPdf(qMin(rounds, 30)));
    if (wanted("issued_invoices_open_100k") || wanted("issued_invoices_filter_keystroke_100k"))
        merge(result, benchIssuedInvoices(qMin(rounds, 60)));
    if (wanted("startup_to_login") || wanted("login_to_main"))
        merge(result, benchStartupAndLogin(QCoreApplication::applicationFilePath(), 7));
    if (wanted("import_10k") || wanted("import_10k_raw"))
        merge(result, benchImport10k(qMin(rounds, 3)));
    std::fputs(QJsonDocument(result).toJson().constData(), stdout);
    return 0;
}
