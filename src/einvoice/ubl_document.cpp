/*
 * Turns an InvoiceContent into a UBL-TR invoice held in an XML byte array. ublDocument drives a
 * small Writer that puts aggregate elements in the cac namespace and basic values in the cbc
 * namespace. It writes the header, both parties, the invoice-level tax total, the monetary totals
 * and one InvoiceLine per line, in that order. Amounts are copied from the content and tagged with
 * the TRY currency, and only the tax-exclusive total and the discount multiplier are computed
 * here. documentBuyer adjusts the buyer, and one resolved exemption code serves every zero-rate
 * subtotal.
 */
#include "einvoice/ubl_document.h"

#include "core/amount_in_words.h"
#include "einvoice/document_id.h"
#include "einvoice/exemption_codes.h"
#include "einvoice/tax_number.h"
#include "einvoice/unit_code.h"

#include <QXmlStreamWriter>

#include <algorithm>

namespace einvoice {

namespace {

// The namespaces an invoice document must declare, all under one fixed root.
const QString kUblNamespaceRoot = QStringLiteral("urn:oasis:names:specification:ubl:schema:xsd:");
const QString kInvoiceNamespace = kUblNamespaceRoot + QStringLiteral("Invoice-2");
const QString kCac = kUblNamespaceRoot + QStringLiteral("CommonAggregateComponents-2");
const QString kCbc = kUblNamespaceRoot + QStringLiteral("CommonBasicComponents-2");
const QString kCurrency = QStringLiteral("TRY");

// Wraps a QXmlStreamWriter that writes into the caller's byte array. Every write function must
// balance its open and close calls, because close simply ends the most recently opened element.
class Writer {
public:
    explicit Writer(QByteArray& out)
        : m_xml(&out)
    {
        m_xml.setAutoFormatting(true);
        m_xml.setAutoFormattingIndent(2);
    }

    QXmlStreamWriter& xml() { return m_xml; }

    void open(const QString& name) { m_xml.writeStartElement(kCac, name); }
    void close() { m_xml.writeEndElement(); }
    void text(const QString& name, const QString& value) { m_xml.writeTextElement(kCbc, name, value); }
    // Skipped when empty: the schema takes no empty optional values.
    void optionalText(const QString& name, const QString& value)
    {
        // A value made only of whitespace counts as empty, and a value that is written is trimmed
        // first.
        if (!value.trimmed().isEmpty())
            text(name, value.trimmed());
    }
    // Every monetary element carries a currencyID attribute, and its text is the Decimal's own
    // string form.
    void amount(const QString& name, const core::Decimal& value)
    {
        m_xml.writeStartElement(kCbc, name);
        m_xml.writeAttribute(QStringLiteral("currencyID"), kCurrency);
        m_xml.writeCharacters(value.toString());
        m_xml.writeEndElement();
    }
    void attributed(const QString& name, const QString& attribute, const QString& attributeValue, const QString& value)
    {
        m_xml.writeStartElement(kCbc, name);
        m_xml.writeAttribute(attribute, attributeValue);
        m_xml.writeCharacters(value);
        m_xml.writeEndElement();
    }

private:
    QXmlStreamWriter m_xml;
};

// A percentage as the fraction the allowance's multiplier takes: 12.50 % is 0.1250.
core::Decimal fraction(const core::Decimal& percent)
{
    // Adding two to the scale divides the value by 100 exactly, with no rounding.
    return {percent.units, percent.scale + 2};
}

void writeAddress(Writer& w, const Party& party)
{
    w.open(QStringLiteral("PostalAddress"));
    w.optionalText(QStringLiteral("StreetName"), party.street);
    // District and province are written even when they are blank; only the street can be left out.
    w.text(QStringLiteral("CitySubdivisionName"), party.district.trimmed());
    w.text(QStringLiteral("CityName"), party.province.trimmed());
    w.open(QStringLiteral("Country"));
    w.text(QStringLiteral("Name"), QStringLiteral("Türkiye"));
    w.close();
    w.close();
}

void writeParty(Writer& w, const QString& role, const Party& party)
{
    // A number of 11 characters marks a person; any other length, including an empty number, marks
    // a firm.
    const bool person = isPersonNumber(party.taxNumber);
    w.open(role);
    w.open(QStringLiteral("Party"));
    w.open(QStringLiteral("PartyIdentification"));
    w.attributed(QStringLiteral("ID"), QStringLiteral("schemeID"),
                 person ? QStringLiteral("TCKN") : QStringLiteral("VKN"), party.taxNumber);
    w.close();
    // A firm is named in PartyName, while a person is named in the Person block further down
    // instead.
    if (!person) {
        w.open(QStringLiteral("PartyName"));
        w.text(QStringLiteral("Name"), party.name.trimmed());
        w.close();
    }
    writeAddress(w, party);
    // The tax office block and the e-mail block are written only when their text is not blank.
    if (!party.taxOffice.trimmed().isEmpty()) {
        w.open(QStringLiteral("PartyTaxScheme"));
        w.open(QStringLiteral("TaxScheme"));
        w.text(QStringLiteral("Name"), party.taxOffice.trimmed());
        w.close();
        w.close();
    }
    if (!party.email.trimmed().isEmpty()) {
        w.open(QStringLiteral("Contact"));
        w.text(QStringLiteral("ElectronicMail"), party.email.trimmed());
        w.close();
    }
    if (person) {
        // Splits the name at its last space into given names and a family name.
        const auto [given, family] = personName(party.name);
        w.open(QStringLiteral("Person"));
        w.text(QStringLiteral("FirstName"), given);
        w.text(QStringLiteral("FamilyName"), family);
        w.close();
    }
    w.close();
    w.close();
}

void writeTaxSubtotal(Writer& w, const core::Decimal& taxBase, const core::Decimal& vat, const core::Decimal& rate,
                      const QString& exemptionCode)
{
    w.open(QStringLiteral("TaxSubtotal"));
    w.amount(QStringLiteral("TaxableAmount"), taxBase);
    w.amount(QStringLiteral("TaxAmount"), vat);
    w.text(QStringLiteral("Percent"), rate.toString());
    w.open(QStringLiteral("TaxCategory"));
    // Only a zero rate gets the exemption code and its reason; a taxed category carries just the
    // tax scheme.
    if (rate.isZero()) {
        w.text(QStringLiteral("TaxExemptionReasonCode"), exemptionCode);
        w.text(QStringLiteral("TaxExemptionReason"), exemptionReason(exemptionCode));
    }
    w.open(QStringLiteral("TaxScheme"));
    w.text(QStringLiteral("Name"), QStringLiteral("KDV"));
    w.text(QStringLiteral("TaxTypeCode"), QStringLiteral("0015"));
    w.close();
    w.close();
    w.close();
}

void writeTaxTotal(Writer& w, const InvoiceContent& invoice)
{
    // Resolved once, so every zero-rate subtotal in the breakdown names the same code.
    const QString code = effectiveExemptionCode(invoice.exemptionCode);
    w.open(QStringLiteral("TaxTotal"));
    w.amount(QStringLiteral("TaxAmount"), invoice.vatTotal);
    for (const VatSubtotal& subtotal : invoice.vatBreakdown)
        writeTaxSubtotal(w, subtotal.taxBase, subtotal.vat, subtotal.rate, code);
    w.close();
}

void writeMonetaryTotal(Writer& w, const InvoiceContent& invoice)
{
    w.open(QStringLiteral("LegalMonetaryTotal"));
    w.amount(QStringLiteral("LineExtensionAmount"), invoice.grossTotal);
    // The only amount computed here: a gross of 100.00 with a discount of 10.00 gives 90.00. The
    // tax-inclusive amount and the payable amount both use the stored grand total.
    w.amount(QStringLiteral("TaxExclusiveAmount"), invoice.grossTotal - invoice.discountTotal);
    w.amount(QStringLiteral("TaxInclusiveAmount"), invoice.grandTotal);
    w.amount(QStringLiteral("AllowanceTotalAmount"), invoice.discountTotal);
    w.amount(QStringLiteral("PayableAmount"), invoice.grandTotal);
    w.close();
}

void writeLine(Writer& w, const Line& line, int number, const QString& exemptionCode)
{
    w.open(QStringLiteral("InvoiceLine"));
    w.text(QStringLiteral("ID"), QString::number(number));
    w.attributed(QStringLiteral("InvoicedQuantity"), QStringLiteral("unitCode"), unitCode(line.unit),
                 line.quantity.toString());
    // The line extension is the tax base, meaning the amount after discount, while BaseAmount
    // below is the undiscounted quantity times price.
    w.amount(QStringLiteral("LineExtensionAmount"), line.taxBase);
    // An allowance is written only when the line has a non-zero discount.
    if (!line.discount.isZero()) {
        w.open(QStringLiteral("AllowanceCharge"));
        w.text(QStringLiteral("ChargeIndicator"), QStringLiteral("false"));
        w.text(QStringLiteral("MultiplierFactorNumeric"), fraction(line.discountRate).toString());
        w.amount(QStringLiteral("Amount"), line.discount);
        w.amount(QStringLiteral("BaseAmount"), line.amount);
        w.close();
    }
    w.open(QStringLiteral("TaxTotal"));
    w.amount(QStringLiteral("TaxAmount"), line.vat);
    writeTaxSubtotal(w, line.taxBase, line.vat, line.vatRate, exemptionCode);
    w.close();
    w.open(QStringLiteral("Item"));
    // A line with a blank name is named by its stock code instead.
    w.text(QStringLiteral("Name"), line.name.trimmed().isEmpty() ? line.code.trimmed() : line.name.trimmed());
    if (!line.code.trimmed().isEmpty()) {
        w.open(QStringLiteral("SellersItemIdentification"));
        w.text(QStringLiteral("ID"), line.code.trimmed());
        w.close();
    }
    w.close();
    w.open(QStringLiteral("Price"));
    w.amount(QStringLiteral("PriceAmount"), line.unitPrice);
    w.close();
    w.close();
}

void writeHeader(Writer& w, const InvoiceContent& invoice, Profile profile)
{
    w.text(QStringLiteral("UBLVersionID"), QStringLiteral("2.1"));
    w.text(QStringLiteral("CustomizationID"), QStringLiteral("TR1.2"));
    w.text(QStringLiteral("ProfileID"), profileId(profile));
    // When the series prefix or the sequence number cannot be derived, an empty prefix and zero
    // are passed on.
    w.text(QStringLiteral("ID"),
           documentId(seriesPrefix(invoice.series).value_or(QString()), invoice.date.year(),
                      sequenceNumber(invoice.number).value_or(0)));
    w.text(QStringLiteral("CopyIndicator"), QStringLiteral("false"));
    // Empty unless the caller set the ETTN before this call.
    w.text(QStringLiteral("UUID"), invoice.ettn);
    w.text(QStringLiteral("IssueDate"), invoice.date.toString(Qt::ISODate));
    w.text(QStringLiteral("IssueTime"), invoice.time.toString(QStringLiteral("HH:mm:ss")));
    w.text(QStringLiteral("InvoiceTypeCode"), invoiceTypeCode(invoice));
    // The grand total in words, trimmed, after a fixed leading word.
    w.text(QStringLiteral("Note"),
           QStringLiteral("Yalnız ") + core::amountInWords(core::AmountFormFull, invoice.grandTotal).trimmed());
    w.text(QStringLiteral("DocumentCurrencyCode"), kCurrency);
    // Counts every line, so it equals the number of InvoiceLine elements written below.
    w.text(QStringLiteral("LineCountNumeric"), QString::number(invoice.lines.size()));
}

} // namespace

QString profileId(Profile profile)
{
    switch (profile) {
    case Profile::EArchive: return QStringLiteral("EARSIVFATURA");
    case Profile::Basic: return QStringLiteral("TEMELFATURA");
    case Profile::Commercial: return QStringLiteral("TICARIFATURA");
    }
    // Reached only for a value outside the three enumerators, such as one made by a bad integer
    // cast; it gives an empty ID.
    return {};
}

Party documentBuyer(const InvoiceContent& invoice, Profile profile)
{
    Party buyer = invoice.buyer;
    buyer.taxNumber = buyer.taxNumber.trimmed();
    // Only e-Arşiv fills in the placeholder, and its 11 digits make writeParty treat the buyer as
    // a person. Other profiles keep the empty number.
    if (buyer.taxNumber.isEmpty() && profile == Profile::EArchive)
        buyer.taxNumber = kUnknownPersonNumber;
    return buyer;
}

bool hasUntaxedLines(const InvoiceContent& invoice)
{
    // Looks at the breakdown rows, not at the lines; any row with a zero rate counts.
    return std::any_of(invoice.vatBreakdown.begin(), invoice.vatBreakdown.end(),
                       [](const VatSubtotal& s) { return s.rate.isZero(); });
}

QString invoiceTypeCode(const InvoiceContent& invoice)
{
    // Both conditions must hold: untaxed lines whose code is not an exemption proper still give
    // SATIS.
    return hasUntaxedLines(invoice) && isExemptionProper(effectiveExemptionCode(invoice.exemptionCode))
        ? QStringLiteral("ISTISNA")
        : QStringLiteral("SATIS");
}

std::pair<QString, QString> personName(const QString& fullName)
{
    // simplified collapses runs of whitespace, so the last space is a single separator: "A  B C"
    // gives ("A B", "C"), and a single word gives that word with an empty family name.
    const QString name = fullName.simplified();
    const qsizetype lastSpace = name.lastIndexOf(QLatin1Char(' '));
    if (lastSpace < 0)
        return {name, QString()};
    return {name.left(lastSpace), name.mid(lastSpace + 1)};
}

QByteArray ublDocument(const InvoiceContent& invoice, Profile profile)
{
    QByteArray out;
    Writer w(out);
    QXmlStreamWriter& xml = w.xml();
    xml.writeStartDocument();
    xml.writeNamespace(kCac, QStringLiteral("cac"));
    xml.writeNamespace(kCbc, QStringLiteral("cbc"));
    xml.writeDefaultNamespace(kInvoiceNamespace);
    xml.writeStartElement(kInvoiceNamespace, QStringLiteral("Invoice"));
    writeHeader(w, invoice, profile);
    writeParty(w, QStringLiteral("AccountingSupplierParty"), invoice.seller);
    writeParty(w, QStringLiteral("AccountingCustomerParty"), documentBuyer(invoice, profile));
    writeTaxTotal(w, invoice);
    writeMonetaryTotal(w, invoice);
    const QString code = effectiveExemptionCode(invoice.exemptionCode);
    int number = 0;
    // Lines are numbered from 1 in their stored order.
    for (const Line& line : invoice.lines)
        writeLine(w, line, ++number, code);
    // Closes Invoice, and writeEndDocument then closes anything still open.
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

} // namespace einvoice
