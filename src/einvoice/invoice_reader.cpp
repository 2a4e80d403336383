/*
 * Loads one sales invoice from the company database into an InvoiceContent. readInvoice first
 * takes the seller from the caller, then runs separate queries for the header, the lines, the VAT
 * sums per rate and the exemption code, all inside the caller's transaction. Each result is read
 * by column position, so a SELECT list and the row indexes that read it must be changed together.
 * Amounts are read at two decimal places, except line quantity and unit price. sellerFromRegistry
 * copies the current row of a registry dataset into a Party, field by field by name.
 */
#include "einvoice/invoice_reader.h"

#include "data/fb/dataset.h"
#include "data/fb/error.h"
#include "data/fb/statement.h"

namespace einvoice {

namespace {

// Trims both parts and then the result, so an empty part leaves no stray space: ("A", "") gives
// "A", and two empty parts give an empty string.
QString joined(const QString& first, const QString& second)
{
    return QStringList{first.trimmed(), second.trimmed()}.join(QLatin1Char(' ')).trimmed();
}

QDate dateOf(const fb::Value& value)
{
    // A value that holds no QDate, such as a null column, gives an invalid date.
    const QDate* date = value.get<QDate>();
    return date ? *date : QDate();
}

QTime timeOf(const fb::Value& value)
{
    // A missing time becomes midnight rather than an invalid time.
    const QTime* time = value.get<QTime>();
    return time ? *time : QTime(0, 0);
}

void readHeader(fb::Database& database, fb::Transaction& transaction, qint64 headerId, InvoiceContent& invoice)
{
    // The buyer's tax details as the header copied them; where the header has none (the
    // details were filled in after the customer was chosen, or the invoice predates
    // them), the customer's own.
    fb::Statement query(
        database, transaction,
        QStringLiteral("SELECT H.SERI, H.EVRAK_NO, H.ETTN, H.TARIH, H.SAAT, H.UNVANI, H.ADRES_1, H.ADRES_2, "
                       "COALESCE(NULLIF(TRIM(H.VERGI_DAIRESI), ''), C.VERGI_DAIRESI), "
                       "COALESCE(NULLIF(TRIM(H.VERGI_NO), ''), C.VERGI_NO), COALESCE(NULLIF(TRIM(H.IL), ''), C.IL), "
                       "COALESCE(NULLIF(TRIM(H.ILCE), ''), C.ILCE), COALESCE(NULLIF(TRIM(H.EPOSTA), ''), C.EPOSTA), "
                       "H.ARA_TOPLAM, H.ISKONTO_TOPLAM, H.KDV_TOPLAM, H.GENEL_TOPLAM "
                       "FROM SATIS_FATURASI_UST H LEFT JOIN CARI_KART C ON C.ID = H.CARI_KART_ID WHERE H.ID = :ID"));
    const std::vector<fb::Row> rows = query.fetchAll({fb::Value::integer(headerId)});
    // An unknown header ID throws an fb::Error here, so no line query runs.
    if (rows.empty())
        throw fb::Error(QStringLiteral("Fatura bulunamadı."));
    const fb::Row& r = rows.front();
    invoice.series = r[0].asString();
    invoice.number = r[1].asString();
    invoice.ettn = r[2].asString();
    invoice.date = dateOf(r[3]);
    invoice.time = timeOf(r[4]);
    Party& buyer = invoice.buyer;
    buyer.name = r[5].asString();
    buyer.street = joined(r[6].asString(), r[7].asString());
    buyer.taxOffice = r[8].asString();
    // Trimmed because the length of the number later decides whether the party is a person or a
    // firm.
    buyer.taxNumber = r[9].asString().trimmed();
    buyer.province = r[10].asString();
    buyer.district = r[11].asString();
    buyer.email = r[12].asString();
    invoice.grossTotal = r[13].asDecimal(2);
    invoice.discountTotal = r[14].asDecimal(2);
    invoice.vatTotal = r[15].asDecimal(2);
    invoice.grandTotal = r[16].asDecimal(2);
}

void readLines(fb::Database& database, fb::Transaction& transaction, qint64 headerId, InvoiceContent& invoice)
{
    fb::Statement query(database, transaction,
                        QStringLiteral("SELECT STOK_KODU, STOK_ADI, BIRIM, MIKTAR, BIRIM_FIYAT, ISKONTO_ORANI, "
                                       "KDV_ORANI, TUTAR, INDIRIM_TUTARI, MATRAH, KDV_TUTARI "
                                       "FROM SATIS_FATURASI_ALT WHERE FATURA_ID = :ID ORDER BY ID"));
    // ORDER BY ID keeps the lines in the order they were entered, and the document numbers its
    // lines in that order.
    for (const fb::Row& r : query.fetchAll({fb::Value::integer(headerId)}))
        invoice.lines.push_back({r[0].asString(), r[1].asString(), r[2].asString(), r[3].asDecimal(), r[4].asDecimal(),
                                 r[5].asDecimal(2), r[6].asDecimal(2), r[7].asDecimal(2), r[8].asDecimal(2),
                                 r[9].asDecimal(2), r[10].asDecimal(2)});
}

// The same grouping the printed invoice's VAT breakdown shows.
void readVatBreakdown(fb::Database& database, fb::Transaction& transaction, qint64 headerId, InvoiceContent& invoice)
{
    fb::Statement query(database, transaction,
                        QStringLiteral("SELECT KDV_ORANI, SUM(MATRAH), SUM(KDV_TUTARI) FROM SATIS_FATURASI_ALT "
                                       "WHERE FATURA_ID = :ID GROUP BY KDV_ORANI ORDER BY KDV_ORANI"));
    // The rows arrive grouped by rate and in ascending order, as vatBreakdown expects. Each row
    // holds the summed tax base and VAT of the lines at that rate.
    for (const fb::Row& r : query.fetchAll({fb::Value::integer(headerId)}))
        invoice.vatBreakdown.push_back({r[0].asDecimal(2), r[1].asDecimal(2), r[2].asDecimal(2)});
}

QString exemptionCode(fb::Database& database, fb::Transaction& transaction)
{
    fb::Statement query(database, transaction, QStringLiteral("SELECT FIRST 1 ISTISNA_KODU FROM TANIMLAR ORDER BY ID"));
    const std::vector<fb::Row> rows = query.fetchAll({});
    // When the definitions table has no rows, the code is empty.
    return rows.empty() ? QString() : rows.front().front().asString().trimmed();
}

} // namespace

InvoiceContent readInvoice(fb::Database& database, fb::Transaction& transaction, qint64 headerId, const Party& seller)
{
    InvoiceContent invoice;
    invoice.seller = seller;
    // The header is read first, so a missing invoice throws before the other queries run.
    readHeader(database, transaction, headerId, invoice);
    readLines(database, transaction, headerId, invoice);
    readVatBreakdown(database, transaction, headerId, invoice);
    invoice.exemptionCode = exemptionCode(database, transaction);
    return invoice;
}

Party sellerFromRegistry(fb::Dataset& company)
{
    // Reads whichever row of the dataset is current.
    const auto field = [&company](const char* name) { return company.fieldByName(QLatin1String(name)).asString(); };
    Party seller;
    seller.taxNumber = field("VERGI_NO").trimmed();
    seller.name = field("UNVANI");
    seller.taxOffice = field("VERGI_DAIRESI");
    seller.street = joined(field("ADRES_1"), field("ADRES_2"));
    seller.district = field("ILCE");
    seller.province = field("IL");
    seller.email = field("EMAIL_ADRESI");
    return seller;
}

} // namespace einvoice
