#include "line_store_cycle.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

// Prints the figures of the chosen benchmarks (all when none is named) as one JSON object.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({"rounds", "rounds per benchmark", "n", "1000"});
    parser.addPositionalArgument("names", "benchmarks to run");
    parser.process(app);
    const int rounds = qMax(1, parser.value("rounds").toInt());
    const QStringList names = parser.positionalArguments();
    const auto wanted = [&](const char* name) { return names.isEmpty() || names.contains(QLatin1String(name)); };

    QJsonObject result;
    if (wanted("line_store_cycle"))
        for (auto it : benchLineStoreCycle(rounds).toVariantMap().asKeyValueRange())
            result.insert(it.first, QJsonValue::fromVariant(it.second));
    std::fputs(QJsonDocument(result).toJson().constData(), stdout);
    return 0;
}
