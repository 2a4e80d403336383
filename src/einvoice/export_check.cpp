/*
 * Checks an invoice before export and gathers every problem as a Turkish message rather than
 * stopping at the first. exportProblems runs the document, seller, buyer, amount and exemption
 * checks in turn, each appending to one list. The buyer checked is the one documentBuyer gives for
 * the chosen profile.
 */
#include "einvoice/export_check.h"

#include "einvoice/document_id.h"
#include "einvoice/exemption_codes.h"
#include "einvoice/tax_number.h"
#include "einvoice/ubl_document.h"

namespace einvoice {

namespace {

// Why a tax or identity number is refused, or empty when it is right.
QString numberProblem(const QString& number)
{
    // The length decides the kind: 10 digits are checked as a tax number, 11 as an identity
    // number, and any other length is refused outright.
    if (number.size() == 10)
        return isValidVkn(number) ? QString() : QStringLiteral("vergi numarasının kontrol hanesi tutmuyor");
    if (number.size() == 11)
        return isValidTckn(number) ? QString() : QStringLiteral("T.C. kimlik numarasının kontrol haneleri tutmuyor");
    return QStringLiteral("10 haneli vergi numarası ya da 11 haneli T.C. kimlik numarası olmalı");
}

void checkDocument(const InvoiceContent& invoice, QStringList& problems)
{
    // The message shows the trimmed series the user typed, not the uppercased form seriesPrefix
    // tests.
    if (!seriesPrefix(invoice.series))
        problems << QStringLiteral("Fatura serisi üç harf ya da rakamdan oluşmalı (şu an: \"%1\"); faturanın serisini "
                                   "ve Sabit Tanımlar'daki seriyi düzeltin.")
                        .arg(invoice.series.trimmed());
    if (!sequenceNumber(invoice.number))
        problems << QStringLiteral("Fatura numarası 1 ile 999999999 arasında bir tam sayı olmalı (şu an: \"%1\").")
                        .arg(invoice.number.trimmed());
    // At most one date problem is reported; a missing date skips the range checks.
    if (!invoice.date.isValid())
        problems << QStringLiteral("Fatura tarihi girilmemiş.");
    else if (invoice.date > QDate::currentDate())
        problems << QStringLiteral("Fatura tarihi bugünden ileri olamaz (şu an: %1).")
                        .arg(invoice.date.toString(QStringLiteral("dd.MM.yyyy")));
    else if (invoice.date < QDate(2005, 1, 1))
        problems << QStringLiteral("Fatura tarihi 01.01.2005'ten önce olamaz (şu an: %1).")
                        .arg(invoice.date.toString(QStringLiteral("dd.MM.yyyy")));
}

void checkSeller(const Party& seller, QStringList& problems)
{
    const QString where = QStringLiteral(" (Firma Tanımları)");
    // An empty number gets its own message; a filled one is checked by length and check digits.
    if (seller.taxNumber.isEmpty())
        problems << QStringLiteral("Firmanın vergi numarası girilmemiş") + where + QLatin1Char('.');
    else if (const QString problem = numberProblem(seller.taxNumber); !problem.isEmpty())
        problems << QStringLiteral("Firmanın vergi numarası \"%1\": %2").arg(seller.taxNumber, problem) + where
                + QLatin1Char('.');
    if (seller.name.trimmed().isEmpty())
        problems << QStringLiteral("Firmanın ünvanı girilmemiş") + where + QLatin1Char('.');
    if (seller.taxOffice.trimmed().isEmpty())
        problems << QStringLiteral("Firmanın vergi dairesi girilmemiş") + where + QLatin1Char('.');
    if (seller.district.trimmed().isEmpty() || seller.province.trimmed().isEmpty())
        problems << QStringLiteral("Firmanın ilçesi ve ili girilmeli") + where + QLatin1Char('.');
}

void checkBuyer(const Party& buyer, Profile profile, QStringList& problems)
{
    const QString where = QStringLiteral(" (Müşteri Tanımları)");
    // Without a number the other buyer checks are skipped, so this is the only buyer problem
    // reported.
    if (buyer.taxNumber.isEmpty()) {
        problems << QStringLiteral("e-Fatura için müşterinin vergi numarası ya da T.C. kimlik numarası girilmeli")
                + where + QLatin1Char('.');
        return;
    }
    // The unknown-person number skips the check digits only on the e-Archive profile; on any other
    // profile it is checked like every number.
    if (buyer.taxNumber != kUnknownPersonNumber || profile != Profile::EArchive)
        if (const QString problem = numberProblem(buyer.taxNumber); !problem.isEmpty())
            problems << QStringLiteral("Müşterinin numarası \"%1\": %2").arg(buyer.taxNumber, problem) + where
                    + QLatin1Char('.');
    if (buyer.name.trimmed().isEmpty())
        problems << QStringLiteral("Müşterinin adı ya da ünvanı girilmemiş") + where + QLatin1Char('.');
    else if (isPersonNumber(buyer.taxNumber) && personName(buyer.name).second.isEmpty())
        problems << QStringLiteral("Kişi olan müşterinin adı ve soyadı birlikte yazılmalı (şu an: \"%1\")")
                        .arg(buyer.name.simplified())
                + where + QLatin1Char('.');
    if (buyer.district.trimmed().isEmpty() || buyer.province.trimmed().isEmpty())
        problems << QStringLiteral("Müşterinin ilçesi ve ili girilmeli") + where + QLatin1Char('.');
    // A tax office is required only with a 10-digit tax number, never with an identity number.
    if (buyer.taxNumber.size() == 10 && buyer.taxOffice.trimmed().isEmpty())
        problems << QStringLiteral("Vergi numaralı müşterinin vergi dairesi girilmeli") + where + QLatin1Char('.');
}

void checkAmounts(const InvoiceContent& invoice, QStringList& problems)
{
    // With no lines, the per-line and total checks are skipped.
    if (invoice.lines.empty()) {
        problems << QStringLiteral("Faturada satır yok.");
        return;
    }
    // Counts from 1, so the first line is reported as "1. satır".
    int number = 0;
    for (const Line& line : invoice.lines) {
        ++number;
        // Both zero and negative quantities are refused.
        if (line.quantity.isNegative() || line.quantity.isZero())
            problems << QStringLiteral("%1. satırın miktarı sıfırdan büyük olmalı.").arg(number);
        // A discount from 0 to 100 inclusive passes; 100.01 fails.
        if (line.unitPrice.isNegative() || line.vatRate.isNegative() || line.discountRate.isNegative()
            || line.discountRate > core::Decimal::fromInteger(100))
            problems << QStringLiteral("%1. satırda eksi fiyat, eksi oran ya da %100'ü aşan iskonto var; "
                                       "e-faturada iade ayrı bir faturayla yapılır.")
                            .arg(number);
        // A line passes with either a name or a code.
        if (line.name.trimmed().isEmpty() && line.code.trimmed().isEmpty())
            problems << QStringLiteral("%1. satırın hizmet adı boş.").arg(number);
    }
    if (invoice.grandTotal.isNegative())
        problems << QStringLiteral("Faturanın genel toplamı eksi olamaz.");
    // The document's amounts hold at most 15 digits before the point.
    const core::Decimal tooLarge = core::Decimal::fromInteger(1'000'000'000'000'000);
    // 10^15 is the smallest 16-digit whole number, so 999 999 999 999 999.99 passes while 1 000
    // 000 000 000 000 fails.
    if (invoice.grossTotal >= tooLarge || invoice.grandTotal >= tooLarge)
        problems << QStringLiteral("Faturanın tutarı e-faturanın alabileceğinden büyük (en çok 15 haneli).");
}

void checkExemption(const InvoiceContent& invoice, QStringList& problems)
{
    // An empty choice becomes 351, which always counts as known.
    const QString code = effectiveExemptionCode(invoice.exemptionCode);
    // The code is checked only when hasUntaxedLines holds; otherwise an unknown code goes
    // unreported.
    if (hasUntaxedLines(invoice) && !isKnownExemptionCode(code))
        problems << QStringLiteral("KDV'siz satırlar için Sabit Tanımlar'daki istisna kodu \"%1\" geçerli değil; "
                                   "boş bırakın (351) ya da listeden bir kod girin.")
                        .arg(code);
}

} // namespace

QStringList exportProblems(const InvoiceContent& invoice, Profile profile)
{
    QStringList problems;
    // The call order fixes the order of the messages in the list.
    checkDocument(invoice, problems);
    checkSeller(invoice.seller, problems);
    // The buyer is checked as the chosen profile's document would carry it, not as stored on the
    // invoice.
    checkBuyer(documentBuyer(invoice, profile), profile, problems);
    checkAmounts(invoice, problems);
    checkExemption(invoice, problems);
    return problems;
}

} // namespace einvoice
