#pragma once

#include "einvoice/invoice_content.h"

#include <QByteArray>

namespace einvoice {

// The UBL-TR 1.2 invoice, UTF-8. The content must have passed exportProblems() and carry
// its ETTN; every amount is written as the database stored it.
[[nodiscard]] QByteArray ublDocument(const InvoiceContent& invoice, Profile profile);

// The buyer as the document names it: an e-Arşiv buyer without a number gets the number
// the rules keep for unknown persons.
[[nodiscard]] Party documentBuyer(const InvoiceContent& invoice, Profile profile);
// Whether some lines carry no VAT, and so give an exemption reason.
[[nodiscard]] bool hasUntaxedLines(const InvoiceContent& invoice);
// SATIS, or ISTISNA when untaxed lines give an exemption proper as their reason.
[[nodiscard]] QString invoiceTypeCode(const InvoiceContent& invoice);
// A person's given names and family name: the last word is the family name.
[[nodiscard]] std::pair<QString, QString> personName(const QString& fullName);

} // namespace einvoice
