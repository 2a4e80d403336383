/*
 * Parses one command's arguments with QCommandLineParser and reports failures in Turkish on
 * standard error. Before parsing, withNegativeNumbersAsPlain moves arguments that look like
 * negative numbers behind a "--", so the parser does not take them for options. After a failed
 * parse, turkishError builds the message from the parser's unknown option names or its English
 * error text. parseArguments then checks the count of plain arguments against the number the
 * command expects.
 */
#include "arguments.h"

#include "console.h"

#include <QRegularExpression>

namespace {

bool isNegativeNumber(const QString& argument)
{
    // Matches a dash followed by a digit, dot or comma, so "-5", "-.5" and "-1,5" count as numbers
    // but "-v" does not.
    static const QRegularExpression number(QStringLiteral("^-[0-9.,]"));
    return number.match(argument).hasMatch();
}

bool takesValue(const QList<QCommandLineOption>& options, const QString& argument)
{
    for (const QCommandLineOption& option : options) {
        if (option.valueName().isEmpty())
            continue;
        for (const QString& name : option.names()) {
            // Short names are written with one dash and long names with two, so an option named
            // "o" matches only "-o" and one named "output" only "--output". A value written
            // inline, as in "--output=x", does not match.
            if (argument == (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name)
                return true;
        }
    }
    return false;
}

// "-1001" is an amount, not an option: such arguments go after "--", where the parser
// takes everything as plain arguments. One that follows an option is that option's value.
QStringList withNegativeNumbersAsPlain(const QList<QCommandLineOption>& options, const QStringList& arguments)
{
    // The program name at index 0 stays first, so arguments must hold at least that one entry.
    QStringList named{arguments.first()};
    QStringList plain;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        // For "-a -1001", where -a takes a value, "-1001" stays where it is as that value. After
        // an option without a value, it moves behind "--".
        if (isNegativeNumber(arguments.at(i)) && !takesValue(options, arguments.at(i - 1)))
            plain << arguments.at(i);
        else
            named << arguments.at(i);
    }
    // With ["prog", "-1001"] the parser gets ["prog", "--", "-1001"]. When no argument is moved,
    // the list goes through unchanged.
    return plain.isEmpty() ? named : named + QStringList{QStringLiteral("--")} + plain;
}

QString quotedName(const QString& englishError)
{
    static const QRegularExpression quoted(QStringLiteral("'([^']*)'"));
    // Returns the text between the first pair of single quotes, or an empty string when there is
    // none.
    return quoted.match(englishError).captured(1);
}

QString turkishError(const QCommandLineParser& parser)
{
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        QStringList named;
        for (const QString& name : unknown)
            named << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        return QStringLiteral("Bilinmeyen seçenek: %1").arg(named.join(QStringLiteral(", ")));
    }
    const QString error = parser.errorText();
    // The parser's error text is in English, so the kind of error is read from its opening words.
    // Any other text gets the generic message at the end.
    if (error.startsWith(QLatin1String("Missing value")))
        return QStringLiteral("%1 seçeneğinin değeri eksik.").arg(quotedName(error));
    if (error.startsWith(QLatin1String("Unexpected value")))
        return QStringLiteral("%1 seçeneği değer almaz.").arg(quotedName(error).section(u'=', 0, 0));
    return QStringLiteral("Bağımsız değişkenler okunamadı.");
}

} // namespace

bool parseArguments(QCommandLineParser& parser, const QList<QCommandLineOption>& options, const QStringList& arguments,
                    qsizetype positionals)
{
    parser.addOptions(options);
    if (!parser.parse(withNegativeNumbersAsPlain(options, arguments))) {
        err() << turkishError(parser) << Qt::endl;
        return false;
    }
    const QStringList plain = parser.positionalArguments();
    // positionalArguments also holds everything after "--", so a moved negative number counts here
    // as one of the plain arguments.
    if (plain.size() > positionals) {
        err() << "Beklenmeyen bağımsız değişken: " << plain.mid(positionals).join(QLatin1Char(' ')) << Qt::endl;
        return false;
    }
    if (plain.size() < positionals) {
        err() << "Eksik bağımsız değişken." << Qt::endl;
        return false;
    }
    return true;
}
