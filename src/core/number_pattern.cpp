/*
 * Parses one section of a number format into a NumberPattern and splits a whole format into
 * sections. parse walks the text once: literal characters and quoted text go to the prefix until
 * the first placeholder run that holds a digit placeholder. readRun counts that run, and
 * everything after it goes to the suffix. numberFormatSections tracks quotes so that a ";" inside
 * them stays text.
 */
#include "core/number_pattern.h"

namespace core {

namespace {

bool isQuote(QChar c)
{
    return c == u'\'' || c == u'"';
}

bool isPlaceholder(QChar c)
{
    return c == u'0' || c == u'#' || c == u'.' || c == u',';
}

// The end of the placeholder run starting at `start`.
qsizetype runEnd(QStringView text, qsizetype start)
{
    bool point = false;
    qsizetype i = start;
    // "0.00.x" stops at the second ".", giving the run "0.00".
    for (; i < text.size() && isPlaceholder(text[i]); ++i) {
        if (text[i] == u'.') {
            if (point)
                break;
            point = true;
        }
    }
    return i;
}

bool holdsDigit(QStringView run)
{
    return run.contains(u'0') || run.contains(u'#');
}

void readRun(QStringView run, NumberPattern& pattern)
{
    bool afterPoint = false;
    for (const QChar c : run) {
        if (c == u'.') {
            afterPoint = true;
        } else if (c == u',') {
            // A "," after the decimal point never switches grouping on.
            pattern.thousands = pattern.thousands || !afterPoint;
        } else if (afterPoint) {
            ++pattern.maxDecimals;
            // minDecimals is the position of the last "0" after the point, so "0.#0" needs two
            // decimals, the same as maxDecimals.
            if (c == u'0')
                pattern.minDecimals = pattern.maxDecimals;
        } else if (c == u'0') {
            ++pattern.minWholeDigits;
        }
    }
}

} // namespace

NumberPattern NumberPattern::parse(QStringView section)
{
    NumberPattern pattern;
    for (qsizetype i = 0; i < section.size();) {
        // Chosen anew on each pass, since hasDigits can turn true partway through.
        QString& literal = pattern.hasDigits ? pattern.suffix : pattern.prefix;
        const QChar c = section[i];
        if (isQuote(c)) {
            qsizetype end = section.indexOf(c, i + 1);
            if (end < 0)
                end = section.size();
            literal += section.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (pattern.hasDigits || !isPlaceholder(c)) {
            literal += c;
            ++i;
            continue;
        }
        const qsizetype end = runEnd(section, i);
        const QStringView run = section.mid(i, end - i);
        if (holdsDigit(run)) {
            pattern.hasDigits = true;
            readRun(run, pattern);
        } else {
            // A run with no "0" or "#", such as a lone ",", stays literal text.
            literal += run;
        }
        i = end;
    }
    return pattern;
}

QStringList numberFormatSections(const QString& pattern)
{
    // Starts with one empty section, so an empty pattern yields one section; quote characters are
    // kept so that parse can read them.
    QStringList sections(1);
    QChar quote;
    for (const QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (isQuote(c)) {
            quote = c;
        } else if (c == u';') {
            sections.append(QString());
            continue;
        }
        sections.last().append(c);
    }
    return sections;
}

} // namespace core
