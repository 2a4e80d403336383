#pragma once

#include <QString>

#include <optional>

namespace einvoice {

// The three-character prefix an invoice series gives: three capital letters or digits.
[[nodiscard]] std::optional<QString> seriesPrefix(const QString& series);
// The sequence number of an invoice number: 1 to 999 999 999.
[[nodiscard]] std::optional<qint64> sequenceNumber(const QString& number);
// The 16-character document ID: the prefix, the year, the sequence with nine digits.
[[nodiscard]] QString documentId(const QString& prefix, int year, qint64 sequence);

} // namespace einvoice
