/*
 * Splits report text into literal runs and bracketed terms, and parses each term as either
 * dataset.field or a bare name, throwing ReportError for anything else.
 */
#include "printing/expression.h"

#include "printing/report_error.h"

#include <QRegularExpression>

namespace report {

namespace {

const QRegularExpression& fieldPattern()
{
    // A word, a dot, then a quoted field (anything but quotes) or a word, with spaces allowed
    // around each part; Unicode properties let \w match non-ASCII letters.
    static const QRegularExpression pattern(QStringLiteral(R"re(^\s*(\w+)\s*\.\s*(?:"([^"]+)"|(\w+))\s*$)re"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

const QRegularExpression& namePattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*([\w#]+)\s*$)"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

} // namespace

Expression parseExpression(const QString& source)
{
    if (const auto field = fieldPattern().match(source); field.hasMatch()) {
        // Group 2 is empty when the unquoted form matched, so group 3 holds the name: Tbl."A B"
        // gives A B, and Tbl.X gives X.
        const QString name = field.captured(2).isEmpty() ? field.captured(3) : field.captured(2);
        return {field.captured(1), name, source};
    }
    if (const auto name = namePattern().match(source); name.hasMatch())
        return {QString(), name.captured(1), source};
    throw ReportError(QStringLiteral("Rapordaki [%1] ifadesi anlaşılamadı.").arg(source));
}

std::vector<TextPart> parseText(const QString& text)
{
    std::vector<TextPart> parts;
    qsizetype position = 0;
    while (position < text.size()) {
        const qsizetype open = text.indexOf(u'[', position);
        if (open < 0) {
            parts.push_back({text.mid(position), std::nullopt});
            break;
        }
        if (open > position)
            parts.push_back({text.mid(position, open - position), std::nullopt});
        // The first ']' after '[' closes the term, so "[a[b]" passes a[b, which neither pattern
        // accepts.
        const qsizetype close = text.indexOf(u']', open + 1);
        if (close < 0)
            throw ReportError(QStringLiteral("Rapordaki \"%1\" yazısında kapanmamış köşeli ayraç var.").arg(text));
        parts.push_back({QString(), parseExpression(text.mid(open + 1, close - open - 1))});
        position = close + 1;
    }
    return parts;
}

} // namespace report
