/*
 * Checks an invoice series and number, then joins a prefix, a year and a sequence into a
 * fixed-width document ID.
 */
#include "einvoice/document_id.h"

#include <QRegularExpression>

namespace einvoice {

std::optional<QString> seriesPrefix(const QString& series)
{
    static const QRegularExpression threeCharacters(QStringLiteral("^[A-Z0-9]{3}$"));
    // "i" becomes "I" here, not the Turkish dotted capital, which the document cannot hold.
    const QString prefix = series.trimmed().toUpper();
    // Trimmed and uppercased before matching, so " ab1 " passes as "AB1".
    if (!threeCharacters.match(prefix).hasMatch())
        return std::nullopt;
    return prefix;
}

std::optional<qint64> sequenceNumber(const QString& number)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    const QString trimmed = number.trimmed();
    if (!digits.match(trimmed).hasMatch())
        return std::nullopt;
    const qint64 sequence = trimmed.toLongLong();
    // The pattern admits "0" and "000", which parse to 0 and are refused here.
    if (sequence < 1)
        return std::nullopt;
    return sequence;
}

QString documentId(const QString& prefix, int year, qint64 sequence)
{
    // The sequence is zero-padded to nine digits: "ABC", a four-digit year and 42 give 3 + 4 + 9 =
    // 16 characters ending "000000042".
    return prefix + QString::number(year) + QStringLiteral("%1").arg(sequence, 9, 10, QLatin1Char('0'));
}

} // namespace einvoice
