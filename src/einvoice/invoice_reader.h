#pragma once

#include "einvoice/invoice_content.h"

namespace fb {
class Database;
class Dataset;
class Transaction;
} // namespace fb

namespace einvoice {

// Reads one stored invoice, its lines, its VAT breakdown and the exemption code of the
// fixed definitions, within the given transaction; the seller comes from the registry.
[[nodiscard]] InvoiceContent readInvoice(fb::Database& database, fb::Transaction& transaction, qint64 headerId,
                                         const Party& seller);
// The company's registry row (the company window's issuer details) as the seller.
[[nodiscard]] Party sellerFromRegistry(fb::Dataset& company);

} // namespace einvoice
