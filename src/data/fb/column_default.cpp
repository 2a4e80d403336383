/*
 * Turns the source text of a column's declared default into a value. NULL, TRUE and FALSE, clock
 * words, quoted literals and plain numbers are handled locally; any other text is run as a one-row
 * select against RDB$DATABASE in the caller's transaction.
 */
#include "data/fb/column_default.h"

#include "data/fb/statement.h"
#include "data/fb/transaction.h"

#include <QDateTime>

namespace fb {

namespace {

std::optional<Value> clockValue(const QString& word)
{
    const QDateTime now = QDateTime::currentDateTime();
    // Milliseconds are dropped, so a time or timestamp default holds whole seconds: a clock at
    // 14:05:07.812 gives 14:05:07.
    const QTime second = QTime(now.time().hour(), now.time().minute(), now.time().second());
    if (word == QLatin1String("CURRENT_DATE") || word == QLatin1String("TODAY"))
        return Value(now.date());
    if (word == QLatin1String("TOMORROW"))
        return Value(now.date().addDays(1));
    if (word == QLatin1String("YESTERDAY"))
        return Value(now.date().addDays(-1));
    if (word == QLatin1String("CURRENT_TIME") || word == QLatin1String("LOCALTIME"))
        return Value(second);
    if (word == QLatin1String("CURRENT_TIMESTAMP") || word == QLatin1String("LOCALTIMESTAMP")
        || word == QLatin1String("NOW"))
        return Value(QDateTime(now.date(), second));
    return std::nullopt;
}

// A number literal as the engine writes it ("0", "-1.5"); anything else is left to the engine.
std::optional<core::Decimal> numberLiteral(const QString& text)
{
    // A comma is not part of a number as the engine writes it, so such text is not parsed here but
    // left to the engine.
    if (text.contains(QLatin1Char(',')))
        return std::nullopt;
    try {
        return core::Decimal::parse(text, -1, core::DecimalNotation::Plain);
    } catch (const core::DecimalError&) {
        return std::nullopt;
    }
}

} // namespace

Value evaluateDefault(const QString& source, Transaction& transaction)
{
    const QString text = source.trimmed();
    const QString upper = text.toUpper();
    if (upper == QLatin1String("NULL"))
        return {};
    if (upper == QLatin1String("TRUE") || upper == QLatin1String("FALSE"))
        return Value(upper == QLatin1String("TRUE"));
    if (const auto clock = clockValue(upper))
        return *clock;
    // Doubled quotes are undone, so 'it''s' becomes it's. A quoted clock word such as 'NOW' still
    // gives the clock value rather than the text.
    if (text.size() >= 2 && text.startsWith(QLatin1Char('\'')) && text.endsWith(QLatin1Char('\''))) {
        const QString literal = text.mid(1, text.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
        if (const auto clock = clockValue(literal.toUpper()))
            return *clock;
        return Value(literal);
    }
    if (const auto number = numberLiteral(text))
        return Value(*number);
    // The default comes from the database's own metadata, never from user input.
    Statement query(transaction.database(), transaction, QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(text),
                    Statement::Parameters::Raw);
    const auto rows = query.fetchAll({});
    // A select that returns no row gives null.
    return rows.empty() ? Value() : rows.front().front();
}

} // namespace fb
