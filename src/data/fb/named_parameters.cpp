/*
 * Rewrites named-parameter SQL into the engine's positional form in one left-to-right pass.
 * toPositional uses skipLiteral to copy quoted literals and comments through unchanged. It
 * replaces each ":name" outside them with "?" and records the name. For example, "UPDATE T SET A =
 * :A WHERE ID = :OLD_ID" becomes "UPDATE T SET A = ? WHERE ID = ?" with names A and OLD_ID, in
 * that order; a repeated name appears once per use.
 */
#include "data/fb/named_parameters.h"

namespace fb {

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Copies a quoted literal or a comment starting at i; returns the index after it.
qsizetype skipLiteral(const QString& sql, qsizetype i, QString& out)
{
    const QChar c = sql[i];
    qsizetype end = i + 1;
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        while (end < sql.size()) {
            if (sql[end] == c) {
                // A doubled quote is an escaped quote inside the literal, not its end; an
                // unterminated literal or comment runs to the end of the text.
                if (end + 1 < sql.size() && sql[end + 1] == c) {
                    end += 2;
                    continue;
                }
                ++end;
                break;
            }
            ++end;
        }
    } else if (sql.mid(i, 2) == QLatin1String("--")) {
        end = sql.indexOf(QLatin1Char('\n'), i);
        end = end < 0 ? sql.size() : end;
    } else if (sql.mid(i, 2) == QLatin1String("/*")) {
        end = sql.indexOf(QLatin1String("*/"), i + 2);
        end = end < 0 ? sql.size() : end + 2;
    } else {
        return i;
    }
    out += sql.mid(i, end - i);
    return end;
}

} // namespace

PositionalSql toPositional(const QString& sql)
{
    PositionalSql result;
    qsizetype i = 0;
    while (i < sql.size()) {
        const qsizetype afterLiteral = skipLiteral(sql, i, result.sql);
        if (afterLiteral != i) {
            i = afterLiteral;
            continue;
        }
        // A colon not followed by a name character, as in "a : b", is copied as it stands.
        if (sql[i] == QLatin1Char(':') && i + 1 < sql.size() && isNameChar(sql[i + 1])) {
            qsizetype end = i + 1;
            while (end < sql.size() && isNameChar(sql[end]))
                ++end;
            result.names << sql.mid(i + 1, end - i - 1);
            result.sql += QLatin1Char('?');
            i = end;
            continue;
        }
        result.sql += sql[i++];
    }
    return result;
}

} // namespace fb
