#include "console.h"
#include "init_command.h"
#include "print_command.h"
#include "words_command.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QDir>

namespace {

int usage()
{
    err() << "Kullanım:\n"
             "  orvek-admin init --data KLASÖR --company KOD --title ÜNVAN --user AD [--program-dir KLASÖR] [--demo]\n"
             "  orvek-admin settings --data KLASÖR [--program-dir KLASÖR]\n"
             "  orvek-admin words TUTAR [--form 0|1|2]\n"
             "  orvek-admin print --company KOD --invoice NO --format pdf|png|html|xlsx|csv|txt --out DOSYA "
             "[--program-dir KLASÖR]\n";
    return 2;
}

QString programFolder(const QCommandLineParser& parser)
{
    return parser.isSet("program-dir") ? QDir(parser.value("program-dir")).absolutePath()
                                       : QCoreApplication::applicationDirPath();
}

// A server data folder ("host:/path") is passed on as written.
void readFolders(const QCommandLineParser& parser, InitOptions& options)
{
    options.dataFolder = parser.value("data");
    if (!options.dataFolder.contains(QLatin1Char(':')))
        options.dataFolder = QDir(options.dataFolder).absolutePath();
    options.programFolder = programFolder(parser);
}

int init(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addOptions({{"data", "data folder", "dir"},
                       {"company", "company code", "code"},
                       {"title", "company title", "text"},
                       {"user", "first user", "name"},
                       {"program-dir", "program folder", "dir"},
                       {"demo", "add sample data"}});
    if (!parser.parse(arguments)) {
        err() << parser.errorText() << Qt::endl;
        return usage();
    }
    for (const char* required : {"data", "company", "title", "user"})
        if (parser.value(required).isEmpty()) {
            err() << "Eksik seçenek: --" << required << Qt::endl;
            return usage();
        }
    InitOptions options;
    readFolders(parser, options);
    options.companyCode = parser.value("company");
    options.companyTitle = parser.value("title");
    options.userName = parser.value("user");
    options.demo = parser.isSet("demo");
    return runInit(options);
}

int settings(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addOptions({{"data", "data folder", "dir"}, {"program-dir", "program folder", "dir"}});
    if (!parser.parse(arguments) || parser.value("data").isEmpty())
        return usage();
    InitOptions options;
    readFolders(parser, options);
    return runSettings(options);
}

int print(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addOptions({{"company", "company code", "code"},
                       {"invoice", "invoice key", "id"},
                       {"format", "output format", "format"},
                       {"out", "output file", "file"},
                       {"program-dir", "program folder", "dir"}});
    if (!parser.parse(arguments))
        return usage();
    for (const char* required : {"company", "invoice", "format", "out"})
        if (parser.value(required).isEmpty()) {
            err() << "Eksik seçenek: --" << required << Qt::endl;
            return usage();
        }
    PrintOptions options;
    options.company = parser.value("company");
    options.invoiceId = parser.value("invoice").toLongLong();
    options.format = parser.value("format");
    options.output = parser.value("out");
    options.programFolder = programFolder(parser);
    return runPrint(options);
}

int words(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addOption({"form", "0 full, 1 lira, 2 kuruş", "form", "0"});
    parser.addPositionalArgument("amount", "amount");
    if (!parser.parse(arguments) || parser.positionalArguments().size() != 1)
        return usage();
    return runWords(parser.positionalArguments().first(), parser.value("form"));
}

} // namespace

int main(int argc, char* argv[])
{
    // Printing lays text out with real fonts, which takes a GUI application; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList arguments = app.arguments();
    if (arguments.size() < 2)
        return usage();
    const QString command = arguments.takeAt(1);
    if (command == QLatin1String("init"))
        return init(arguments);
    if (command == QLatin1String("settings"))
        return settings(arguments);
    if (command == QLatin1String("print"))
        return print(arguments);
    if (command == QLatin1String("words"))
        return words(arguments);
    return usage();
}
