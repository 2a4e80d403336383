#pragma once

#include "core/decimal.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <vector>

namespace einvoice {

// Which electronic invoice the document is: e-Arşiv for buyers outside the e-Fatura system,
// the basic or the commercial e-Fatura scenario for registered buyers.
enum class Profile { EArchive, Basic, Commercial };

[[nodiscard]] QString profileId(Profile profile);

// A seller or buyer as the document names it.
struct Party {
    QString taxNumber; // 10-digit VKN of a firm or 11-digit TCKN of a person; empty when none
    QString name;      // a firm's title, or a person's given names and family name
    QString taxOffice;
    QString street;
    QString district;
    QString province;
    QString email;
};

// One invoice line with the values the company database computed for it.
struct Line {
    QString code;
    QString name;
    QString unit;
    core::Decimal quantity;
    core::Decimal unitPrice;
    core::Decimal discountRate; // percent
    core::Decimal vatRate;      // percent
    core::Decimal amount;       // quantity times price
    core::Decimal discount;
    core::Decimal taxBase;
    core::Decimal vat;
};

// One row of the VAT breakdown: the lines of one rate summed.
struct VatSubtotal {
    core::Decimal rate;
    core::Decimal taxBase;
    core::Decimal vat;
};

// Everything the document says, read from the company database as stored.
struct InvoiceContent {
    QString series;
    QString number; // EVRAK_NO
    QString ettn;   // empty until the first export gives one
    QDate date;
    QTime time;
    Party seller;
    Party buyer;
    std::vector<Line> lines;
    std::vector<VatSubtotal> vatBreakdown; // by rate, ascending
    core::Decimal grossTotal;
    core::Decimal discountTotal;
    core::Decimal vatTotal;
    core::Decimal grandTotal;
    QString exemptionCode; // the reason given for lines without VAT; empty for the default
};

} // namespace einvoice
