/*
 * Parses the orvek-admin command line and hands each command to its runner. main installs signal
 * handling and a filter for one Qt warning, selects the offscreen Qt platform unless one is
 * already set, then removes the command word from the arguments and dispatches on it; company and
 * user also remove a second word as their action. Each handler builds its own QCommandLineParser,
 * checks its required options, fills an options struct and returns the runner's exit code. A parse
 * failure or missing option prints the usage text and yields 2. Data folders containing ':' count
 * as server paths and are passed on as written, others are made absolute.
 */
#include "arguments.h"
#include "backup_command.h"
#include "console.h"
#include "database_login.h"
#include "export_ubl_command.h"
#include "import_command.h"
#include "init_command.h"
#include "interruption.h"
#include "mail_command.h"
#include "print_command.h"
#include "registry_commands.h"
#include "words_command.h"

#include "core/data_paths.h"

#include <QDir>
#include <QGuiApplication>

namespace {

// Writes the help to the error stream and returns 2, so every handler can return usage() directly
// as its exit code on bad input.
int usage()
{
    err() << "Kullanım (veri tabanına bağlanan komutlar --db-user AD alır; şifre ORVEK_DB_PASSWORD\n"
             "ortam değişkeninden, yoksa Ayarlar/Db_Ayar.ini dosyasından okunur):\n"
             "  orvek-admin init --data KLASÖR --company KOD --title ÜNVAN --user AD [--program-dir KLASÖR] [--demo]\n"
             "                   [--db-user AD]\n"
             "  orvek-admin settings --data KLASÖR [--program-dir KLASÖR]\n"
             "  orvek-admin words TUTAR [--form 0|1|2]\n"
             "  orvek-admin company add --data KLASÖR --code KOD --title ÜNVAN [--tax-office DAİRE] [--tax-no NO]\n"
             "                    [--address ADRES] [--address2 ADRES] [--postcode KOD] [--district İLÇE]\n"
             "                    [--province İL] [--phone TEL] [--phone2 TEL] [--fax FAKS] [--gsm GSM]\n"
             "                    [--web ADRES] [--email ADRES]\n"
             "  orvek-admin company list --data KLASÖR\n"
             "  orvek-admin user add|passwd --data KLASÖR --name AD   (kullanıcı şifresi standart girdiden)\n"
             "  orvek-admin user list --data KLASÖR\n"
             "  orvek-admin print --company KOD (--number NO [--series SERİ] | --id ANAHTAR)\n"
             "                    --format BİÇİM --out DOSYA [--program-dir KLASÖR]\n"
             "      BİÇİM: pdf png jpg bmp tif html xlsx xml rtf csv txt prn ofr\n"
             "  orvek-admin mail --company KOD --number NO [--series SERİ] --to ADRES [--subject KONU]\n"
             "                   [--format BİÇİM] [--program-dir KLASÖR]   (Ayarlar/Eposta.ini; SMTP şifresi\n"
             "                   ORVEK_SMTP_PASSWORD ortam değişkeninden)\n"
             "  orvek-admin import --data KLASÖR --company KOD --file DOSYA [--start SATIR] [--count N]\n"
             "                     [--code-col K --name-col K --vat-col K --unit-col K --price-col K]\n"
             "  orvek-admin export-ubl --data KLASÖR --company KOD --number NO [--series SERİ]\n"
             "                         --profile earsiv|efatura|ticari --out DOSYA\n"
             "  orvek-admin backup --data KLASÖR --company KOD --out DOSYA\n"
             "  orvek-admin restore --data KLASÖR --company KOD --file DOSYA [--switch]\n"
             "  (sunucudaki veri klasöründe DOSYA sunucudaki yoldur)\n";
    return 2;
}

// A given --program-dir is made absolute against the current directory; without it the
// executable's own folder is used, and that folder is where the settings files are looked for.
QString programFolder(const QCommandLineParser& parser)
{
    return parser.isSet("program-dir") ? QDir(parser.value("program-dir")).absolutePath()
                                       : QCoreApplication::applicationDirPath();
}

// Shared option objects: withLoginOptions appends them, and print, mail and import list them
// directly, so every command spells --db-user and --program-dir the same way.
const QCommandLineOption kDatabaseUserOption{QStringLiteral("db-user"), QStringLiteral("veri tabanı kullanıcısı"),
                                             QStringLiteral("name")};
const QCommandLineOption kProgramFolderOption{QStringLiteral("program-dir"), QStringLiteral("program klasörü"),
                                              QStringLiteral("dir")};

// Every command that reaches a database takes its user, and the program folder whose
// settings file holds the login otherwise.
QList<QCommandLineOption> withLoginOptions(QList<QCommandLineOption> options)
{
    // The list is taken by value, so each caller's initializer list is extended and returned
    // without touching anything shared.
    options << kProgramFolderOption << kDatabaseUserOption;
    return options;
}

// Combines the --db-user value, which is an empty string when the option is absent, with the
// resolved program folder; databaseLogin decides where the password comes from.
admin::DatabaseLogin loginOf(const QCommandLineParser& parser)
{
    return databaseLogin(parser.value(kDatabaseUserOption), programFolder(parser));
}

// Tests the value, not isSet, so an option given with an empty value also counts as missing. It
// stops at the first missing name, so only one is reported per run.
bool hasRequired(const QCommandLineParser& parser, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (parser.value(name).isEmpty()) {
            err() << "Eksik seçenek: --" << name << Qt::endl;
            return false;
        }
    }
    return true;
}

// A server data folder ("host:/path") is passed on as written.
void readFolders(const QCommandLineParser& parser, InitOptions& options)
{
    // "host:/path" is kept as written, since making it absolute would prefix the local current
    // directory; a plain "data" becomes an absolute path.
    options.dataFolder = parser.value("data");
    if (!options.dataFolder.contains(QLatin1Char(':')))
        options.dataFolder = QDir(options.dataFolder).absolutePath();
    options.programFolder = programFolder(parser);
}

// Requires --data, --company, --title and --user; --demo is a flag with no value, read only
// through isSet.
int init(const QStringList& arguments)
{
    QCommandLineParser parser;
    if (!parseArguments(parser,
                        withLoginOptions({{"data", "veri klasörü", "dir"},
                                          {"company", "firma kodu", "code"},
                                          {"title", "firma ünvanı", "text"},
                                          {"user", "ilk kullanıcı", "name"},
                                          {"demo", "örnek veriler"}}),
                        arguments)
        || !hasRequired(parser, {"data", "company", "title", "user"}))
        return usage();
    InitOptions options;
    readFolders(parser, options);
    options.companyCode = parser.value("company");
    options.companyTitle = parser.value("title");
    options.userName = parser.value("user");
    options.demo = parser.isSet("demo");
    // The login is resolved after the folders are read, from the same parser, so --program-dir
    // affects both the options and the login.
    options.login = loginOf(parser);
    return runInit(options);
}

// Takes only the data folder plus the login options and reuses InitOptions, leaving its company,
// title and user fields empty.
int settings(const QStringList& arguments)
{
    QCommandLineParser parser;
    if (!parseArguments(parser, withLoginOptions({{"data", "veri klasörü", "dir"}}), arguments)
        || !hasRequired(parser, {"data"}))
        return usage();
    InitOptions options;
    readFolders(parser, options);
    options.login = loginOf(parser);
    return runSettings(options);
}

// The invoice is named by its number (with its series where numbers repeat) or by its key.
bool readInvoice(const QCommandLineParser& parser, PrintOptions& options)
{
    // byNumber == isSet("id") holds both when neither option is given and when both are, so
    // exactly one of --number and --id is accepted; --number 12 --id 5 gives true == true and
    // fails.
    const bool byNumber = parser.isSet("number");
    if (byNumber == parser.isSet("id")) {
        err() << "Fatura ya --number (ve gerekirse --series) ya da --id ile verilmeli." << Qt::endl;
        return false;
    }
    // A series narrows a lookup by number; alongside --id it would be ignored, so it is refused.
    if (parser.isSet("series") && !byNumber) {
        err() << "--series yalnızca --number ile kullanılır." << Qt::endl;
        return false;
    }
    if (byNumber) {
        options.number = parser.value("number");
        if (parser.isSet("series"))
            options.series = parser.value("series");
        return true;
    }
    // The key must parse as a 64-bit integer above zero: "0", "-3" and "abc" all print the error
    // and return false, and the caller then returns the usage code.
    bool ok = false;
    options.invoiceId = parser.value("id").toLongLong(&ok);
    if (!ok || *options.invoiceId <= 0)
        err() << "Geçersiz fatura anahtarı: " << parser.value("id") << Qt::endl;
    return ok && *options.invoiceId > 0;
}

int print(const QStringList& arguments)
{
    QCommandLineParser parser;
    // Neither --number nor --id is listed as required, since only one of them may be given;
    // readInvoice checks that pair after the common options.
    if (!parseArguments(parser,
                        {{"company", "firma kodu", "code"},
                         {"number", "fatura numarası", "no"},
                         {"series", "fatura serisi", "series"},
                         {"id", "fatura anahtarı", "id"},
                         {"format", "çıktı biçimi", "format"},
                         {"out", "çıktı dosyası", "file"},
                         kProgramFolderOption,
                         kDatabaseUserOption},
                        arguments)
        || !hasRequired(parser, {"company", "format", "out"}))
        return usage();
    PrintOptions options;
    // readInvoice runs after the required options are checked, so a missing --company is reported
    // before any invoice-naming mistake.
    if (!readInvoice(parser, options))
        return usage();
    options.company = parser.value("company");
    options.format = parser.value("format");
    options.output = parser.value("out");
    options.programFolder = programFolder(parser);
    options.login = loginOf(parser);
    return runPrint(options);
}

int sendMail(const QStringList& arguments)
{
    QCommandLineParser parser;
    // The fourth argument of the format option is its default, so parser.value("format") yields
    // "pdf" when --format is left out and no check is needed.
    if (!parseArguments(parser,
                        {{"company", "firma kodu", "code"},
                         {"number", "fatura numarası", "no"},
                         {"series", "fatura serisi", "series"},
                         {"to", "alıcı adresleri", "address"},
                         {"subject", "konu", "text"},
                         {"format", "ek biçimi", "format", "pdf"},
                         kProgramFolderOption,
                         kDatabaseUserOption},
                        arguments)
        || !hasRequired(parser, {"company", "number", "to"}))
        return usage();
    MailOptions options;
    // Mail has no --id, so invoiceId stays empty and the invoice is always found by number, with
    // the series only when given.
    options.invoice.number = parser.value("number");
    if (parser.isSet("series"))
        options.invoice.series = parser.value("series");
    options.invoice.company = parser.value("company");
    options.invoice.format = parser.value("format");
    options.invoice.programFolder = programFolder(parser);
    options.invoice.login = loginOf(parser);
    // The recipient text is passed on unsplit; runMail splits and checks the addresses.
    options.to = parser.value("to");
    if (parser.isSet("subject"))
        options.subject = parser.value("subject");
    return runMail(options);
}

// Whole numbers only, as the import window's spin editors hold them; the window's start values otherwise.
bool readNumber(const QCommandLineParser& parser, const char* name, int& target)
{
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    if (!ok)
        err() << "Geçersiz sayı: --" << name << " " << parser.value(name) << Qt::endl;
    else
        target = value;
    return ok;
}

int importItems(const QStringList& arguments)
{
    QCommandLineParser parser;
    if (!parseArguments(parser,
                        {{"data", "veri klasörü", "dir"},
                         {"company", "firma kodu", "code"},
                         {"file", "tablo dosyası", "file"},
                         {"start", "ilk satır", "row"},
                         {"count", "kayıt sayısı", "n"},
                         {"code-col", "kod kolonu", "col"},
                         {"name-col", "ad kolonu", "col"},
                         {"vat-col", "kdv kolonu", "col"},
                         {"unit-col", "birim kolonu", "col"},
                         {"price-col", "fiyat kolonu", "col"},
                         kProgramFolderOption,
                         kDatabaseUserOption},
                        arguments)
        || !hasRequired(parser, {"data", "company", "file"}))
        return usage();
    ImportOptions options;
    // Same server-path rule as readFolders: a folder containing ':' stays as written, any other is
    // made absolute.
    options.dataFolder = parser.value("data");
    if (!options.dataFolder.contains(QLatin1Char(':')))
        options.dataFolder = QDir(options.dataFolder).absolutePath();
    options.company = parser.value("company");
    options.file = parser.value("file");
    options.programFolder = programFolder(parser);
    options.login = loginOf(parser);
    import::ImportSettings& s = options.settings;
    // Pairs each option name with the ImportSettings field it sets; the first bad number ends the
    // command with the usage code, and fields before it have already been set.
    for (const auto& [name, target] : {std::pair<const char*, int*>{"start", &s.startRow},
                                       {"count", &s.recordCount},
                                       {"code-col", &s.codeColumn},
                                       {"name-col", &s.nameColumn},
                                       {"vat-col", &s.vatColumn},
                                       {"unit-col", &s.unitColumn},
                                       {"price-col", &s.priceColumn}})
        if (!readNumber(parser, name, *target))
            return usage();
    return runImport(options);
}

int words(const QStringList& arguments)
{
    QCommandLineParser parser;
    // The amount is the first positional argument and --form defaults to "0" through the option's
    // default value.
    if (!parseArguments(parser, {{"form", "0 tam, 1 lira, 2 kuruş", "form", "0"}}, arguments, 1))
        return usage();
    return runWords(parser.positionalArguments().first(), parser.value("form"));
}

// Applies the same ':' rule as readFolders for commands that need only the folder and not
// InitOptions.
QString dataFolder(const QCommandLineParser& parser)
{
    const QString folder = parser.value("data");
    return folder.contains(QLatin1Char(':')) ? folder : QDir(folder).absolutePath();
}

int exportUbl(const QStringList& arguments)
{
    QCommandLineParser parser;
    if (!parseArguments(parser,
                        withLoginOptions({{"data", "veri klasörü", "dir"},
                                          {"company", "firma kodu", "code"},
                                          {"number", "fatura numarası", "no"},
                                          {"series", "fatura serisi", "series"},
                                          {"profile", "earsiv, efatura ya da ticari", "profile"},
                                          {"out", "çıktı dosyası", "file"}}),
                        arguments)
        || !hasRequired(parser, {"data", "company", "number", "profile", "out"}))
        return usage();
    // The profile name is checked before any options are filled, so an unknown name prints the
    // three accepted names and the usage text without touching the database.
    const std::optional<einvoice::Profile> profile = profileNamed(parser.value("profile"));
    if (!profile) {
        err() << "Bilinmeyen profil: " << parser.value("profile") << " (earsiv, efatura, ticari)" << Qt::endl;
        return usage();
    }
    ExportUblOptions options;
    options.dataFolder = dataFolder(parser);
    options.company = parser.value("company");
    options.number = parser.value("number");
    if (parser.isSet("series"))
        options.series = parser.value("series");
    options.profile = *profile;
    options.output = parser.value("out");
    options.login = loginOf(parser);
    return runExportUbl(options);
}

// The issuer's details of company add: option, column.
const std::pair<const char*, const char*> kCompanyDetails[] = {
    {"tax-office", "VERGI_DAIRESI"}, {"tax-no", "VERGI_NO"}, {"address", "ADRES_1"}, {"address2", "ADRES_2"},
    {"postcode", "POSTA_KODU"},      {"district", "ILCE"},   {"province", "IL"},     {"phone", "TELEFON_1"},
    {"phone2", "TELEFON_2"},         {"fax", "FAKS"},        {"gsm", "GSM"},         {"web", "WEB_ADRESI"},
    {"email", "EMAIL_ADRESI"},
};

// Each issuer detail becomes an option whose description is its column name. Only the details
// actually given are appended after FIRMA_KODU and UNVANI, so an omitted one is left out of values
// rather than sent as an empty string.
int companyAdd(const QStringList& arguments)
{
    QList<QCommandLineOption> options{
        {"data", "veri klasörü", "dir"}, {"code", "firma kodu", "code"}, {"title", "firma ünvanı", "text"}};
    for (const auto& [option, column] : kCompanyDetails)
        options.append({QString::fromLatin1(option), QString::fromLatin1(column), "text"});
    QCommandLineParser parser;
    if (!parseArguments(parser, withLoginOptions(options), arguments)
        || !hasRequired(parser, {"data", "code", "title"}))
        return usage();
    CompanyOptions company;
    company.dataFolder = dataFolder(parser);
    company.login = loginOf(parser);
    company.values = {{QStringLiteral("FIRMA_KODU"), parser.value("code")},
                      {QStringLiteral("UNVANI"), parser.value("title")}};
    for (const auto& [option, column] : kCompanyDetails)
        if (parser.isSet(QString::fromLatin1(option)))
            company.values.append({QString::fromLatin1(column), parser.value(QString::fromLatin1(option))});
    return runCompanyAdd(company);
}

int company(QStringList arguments)
{
    // takeAt removes the action word, so the remaining list, with the program name still at index
    // 0, parses like any other command's. With no action word the action is empty and falls
    // through to usage.
    const QString action = arguments.size() > 1 ? arguments.takeAt(1) : QString();
    if (action == QLatin1String("add"))
        return companyAdd(arguments);
    QCommandLineParser parser;
    // Anything other than add or list, including a missing action, gives the usage code before the
    // parser is used.
    if (action != QLatin1String("list")
        || !parseArguments(parser, withLoginOptions({{"data", "veri klasörü", "dir"}}), arguments)
        || !hasRequired(parser, {"data"}))
        return usage();
    return runCompanyList(dataFolder(parser), loginOf(parser));
}

int user(QStringList arguments)
{
    // Only list, add and passwd are accepted; any other word, or none, ends with the usage code.
    const QString action = arguments.size() > 1 ? arguments.takeAt(1) : QString();
    const bool list = action == QLatin1String("list");
    if (!list && action != QLatin1String("add") && action != QLatin1String("passwd"))
        return usage();
    QCommandLineParser parser;
    QList<QCommandLineOption> options{{"data", "veri klasörü", "dir"}};
    // --name exists only for add and passwd, and is then required as well; list is offered no
    // --name option.
    if (!list)
        options.append({"name", "kullanıcı adı", "name"});
    if (!parseArguments(parser, withLoginOptions(options), arguments) || !hasRequired(parser, {"data"})
        || (!list && !hasRequired(parser, {"name"})))
        return usage();
    const admin::DatabaseLogin login = loginOf(parser);
    if (list)
        return runUserList(dataFolder(parser), login);
    // add and passwd take the same options and differ only in the runner called.
    if (action == QLatin1String("add"))
        return runUserAdd(dataFolder(parser), login, parser.value("name"));
    return runUserPassword(dataFolder(parser), login, parser.value("name"));
}

// Backup and restore: a local file is made absolute, a server's is taken as written.
int backupOrRestore(const QStringList& arguments, bool restore)
{
    // Restore reads --file while backup writes --out; the chosen name serves both the option list
    // and hasRequired.
    const char* file = restore ? "file" : "out";
    QList<QCommandLineOption> options{{"data", "veri klasörü", "dir"},
                                      {"company", "firma kodu", "code"},
                                      {QString::fromLatin1(file), "yedek dosyası", "file"}};
    // --switch is offered only for restore, and switchCompany stays false for a backup.
    if (restore)
        options.append(
            QCommandLineOption(QStringLiteral("switch"), QStringLiteral("firmayı geri yüklenen veri tabanına bağla")));
    QCommandLineParser parser;
    if (!parseArguments(parser, withLoginOptions(options), arguments)
        || !hasRequired(parser, {"data", "company", file}))
        return usage();
    BackupOptions backup;
    backup.dataFolder = dataFolder(parser);
    backup.login = loginOf(parser);
    backup.company = parser.value("company");
    backup.file = parser.value(file);
    // Whether the backup file is local follows the data folder: with a server folder the file path
    // is on the server and is passed as written, otherwise it is made absolute here.
    if (!core::isServerPath(backup.dataFolder))
        backup.file = QDir(backup.file).absolutePath();
    backup.switchCompany = restore && parser.isSet("switch");
    return restore ? runRestore(backup) : runBackup(backup);
}

// Qt asks for a runtime folder on the way and warns on a console that has none; the tool
// needs none, and the warning reads like a fault.
void quietMissingRuntimeFolder()
{
    // The static holds the handler that was installed before; qInstallMessageHandler(nullptr)
    // restores the default and returns the previous one. Being static, it can be called from the
    // lambda, which has no captures.
    static const QtMessageHandler qtHandler = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        // Only messages starting with this text are dropped; every other message goes to the
        // previous handler unchanged.
        if (!message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
            qtHandler(type, context, message);
    });
}

} // namespace

int main(int argc, char* argv[])
{
    endOnTerminationSignals();
    // Installed before QGuiApplication is built, because that warning can come out while the
    // application object is set up.
    quietMissingRuntimeFolder();
    // Printing lays text out with real fonts, which takes a GUI application; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Built only after QT_QPA_PLATFORM is set, because the platform is chosen while the
    // application object is built.
    QGuiApplication app(argc, argv);
    QStringList arguments = app.arguments();
    // With only the program name there is no command, so the usage text is printed.
    if (arguments.size() < 2)
        return usage();
    // The command word is removed so each handler sees the program name followed only by its own
    // options.
    const QString command = arguments.takeAt(1);
    if (command == QLatin1String("init"))
        return init(arguments);
    if (command == QLatin1String("settings"))
        return settings(arguments);
    if (command == QLatin1String("print"))
        return print(arguments);
    if (command == QLatin1String("mail"))
        return sendMail(arguments);
    if (command == QLatin1String("words"))
        return words(arguments);
    if (command == QLatin1String("company"))
        return company(arguments);
    if (command == QLatin1String("user"))
        return user(arguments);
    if (command == QLatin1String("import"))
        return importItems(arguments);
    // Backup and restore share one handler and are told apart by the flag.
    if (command == QLatin1String("backup") || command == QLatin1String("restore"))
        return backupOrRestore(arguments, command == QLatin1String("restore"));
    if (command == QLatin1String("export-ubl"))
        return exportUbl(arguments);
    // An unrecognised command is named before the usage text, which then yields 2.
    err() << "Bilinmeyen komut: " << command << Qt::endl;
    return usage();
}
