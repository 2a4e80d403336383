/*
 * Splits an isql-style script into statements and runs them. splitScript walks the text once,
 * using literalLength to copy quoted text and comments whole, so a terminator inside them does not
 * end a statement. At each terminator it trims the collected text, switches terminator on SET
 * TERM, and drops statements that hold only comments or whitespace. runScript executes each
 * resulting statement raw, in its own transaction, committing it before the next.
 */
#include "data/fb/script.h"

#include "data/fb/statement.h"
#include "data/fb/transaction.h"

#include <QRegularExpression>

namespace fb {

namespace {

// Length of a quoted literal or comment at i, or 0 when none starts there.
qsizetype literalLength(const QString& s, qsizetype i)
{
    const QChar c = s[i];
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        qsizetype end = i + 1;
        // Stops at a quote that is not doubled; a doubled quote steps over both characters. An
        // unterminated literal runs to the end of the text.
        while (end < s.size() && !(s[end] == c && (end + 1 >= s.size() || s[end + 1] != c)))
            end += s[end] == c ? 2 : 1;
        return qMin(end + 1, s.size()) - i;
    }
    if (s.mid(i, 2) == QLatin1String("--")) {
        const qsizetype end = s.indexOf(QLatin1Char('\n'), i);
        return (end < 0 ? s.size() : end) - i;
    }
    if (s.mid(i, 2) == QLatin1String("/*")) {
        const qsizetype end = s.indexOf(QLatin1String("*/"), i + 2);
        return (end < 0 ? s.size() : end + 2) - i;
    }
    return 0;
}

bool isOnlyComments(const QString& statement)
{
    // Comments and whitespace are stepped over; a quoted literal or any other character counts as
    // real content.
    for (qsizetype i = 0; i < statement.size();) {
        if (const qsizetype n = literalLength(statement, i);
            n > 0 && statement[i] != QLatin1Char('\'') && statement[i] != QLatin1Char('"')) {
            i += n;
        } else if (statement[i].isSpace()) {
            ++i;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

QStringList splitScript(const QString& script)
{
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList statements;
    QString terminator = QStringLiteral(";");
    QString current;
    qsizetype i = 0;
    while (i < script.size()) {
        if (const qsizetype n = literalLength(script, i); n > 0) {
            current += script.mid(i, n);
            i += n;
            continue;
        }
        if (script.mid(i, terminator.size()) != terminator) {
            current += script[i++];
            continue;
        }
        i += terminator.size();
        const QString statement = current.trimmed();
        current.clear();
        // Example: once "^" becomes the terminator, semicolons inside a procedure body no longer
        // split it, until "SET TERM ; ^" switches back.
        if (const auto m = setTerm.match(statement); m.hasMatch()) {
            // "SET TERM ^ ;" is itself ended by the old terminator.
            terminator = m.captured(1);
            continue;
        }
        if (!isOnlyComments(statement))
            statements << statement;
    }
    // Text after the last terminator still counts as a statement unless it is only comments or
    // whitespace.
    if (!isOnlyComments(current))
        statements << current.trimmed();
    return statements;
}

void runScript(Database& database, const QString& script)
{
    for (const QString& sql : splitScript(script)) {
        Transaction transaction(database);
        Statement(database, transaction, sql, Statement::Parameters::Raw).execute({});
        transaction.commit();
    }
}

} // namespace fb
