#pragma once

#include "einvoice/invoice_content.h"

#include <QStringList>

#include <stdexcept>

namespace fb {
class Database;
class Transaction;
} // namespace fb

namespace einvoice {

// The invoice cannot be exported yet: what to fill in, in Turkish; no file was written.
class ExportRefused : public std::runtime_error {
public:
    explicit ExportRefused(QStringList problems);

    [[nodiscard]] const QStringList& problems() const { return m_problems; }
    // The list as one message for a dialog or a terminal.
    [[nodiscard]] QString message() const;

private:
    QStringList m_problems;
};

// Writes the stored invoice as a UBL-TR document to `file`, whole or not at all. The
// invoice's ETTN is given at its first export and kept: exporting again yields the same
// document identity. It is committed at once, unless the invoice has changes pending in
// the given transaction; it then stays pending with them. Throws ExportRefused before
// anything is written, fb::Error for the database and core::FileWriteError for the file.
void exportInvoice(fb::Database& database, fb::Transaction& transaction, qint64 headerId, const Party& seller,
                   Profile profile, const QString& file);

} // namespace einvoice
