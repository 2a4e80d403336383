/*
 * Reads, through RawConnection, the rows each benchmarked screen needs, so the program's timings
 * have a floor to be set beside. Some functions take a fixture and open their own connections,
 * while others take a connection the caller keeps open across rounds. Because the connection
 * prepares each SQL text once, repeated calls with the same text reuse the statement.
 */
#include "raw_floors.h"

#include "company_fixture.h"
#include "raw_connection.h"

namespace {

const char* const kHeader = "SELECT * FROM SATIS_FATURASI_UST WHERE ID = ?";
const char* const kLines = "SELECT * FROM SATIS_FATURASI_ALT WHERE FATURA_ID = ? ORDER BY ID + 0";
const char* const kVat = "SELECT SUM(MATRAH) AS MATRAH, KDV_ORANI, SUM(KDV_TUTARI) AS KDVTUTAR FROM SATIS_FATURASI_ALT "
                         "WHERE FATURA_ID = ? GROUP BY KDV_ORANI";
const char* const kDefinitions = "SELECT * FROM TANIMLAR";
const char* const kIssuedColumns = "ID, SERI, EVRAK_NO, TARIH, UNVANI, FATURA_TURU, SICIL_NO, DOSYA_NO, ARA_TOPLAM, "
                                   "KDV_TOPLAM, GENEL_TOPLAM";

// The header comes first, then its lines, both selected by the same invoice id.
void readInvoice(RawConnection& connection, int invoiceId)
{
    connection.fetch(kHeader, {invoiceId});
    connection.fetch(kLines, {invoiceId});
}

} // namespace

void readLoginScreen(const CompanyFixture& fixture)
{
    {
        // The registry connection lives only in this block, so it is closed before the company
        // database is opened.
        RawConnection registry(fixture.folder() + QStringLiteral("/data/FIRMA.FDB"));
        registry.fetch("SELECT * FROM FIRMA_TANIM");
        registry.fetch("SELECT * FROM KULLANICI");
    }
    RawConnection company(fixture.databasePath());
    company.fetch("SELECT FIRST 1 * FROM SATIS_FATURASI_UST ORDER BY ID");
    // Invoice 1 is read by id here, whatever header row the FIRST 1 query above returned.
    company.fetch(kLines, {1});
    company.fetch(kVat, {1});
    company.fetch(kDefinitions);
    company.fetch("SELECT * FROM STOK_KARTI");
}

void readPrintedInvoice(const CompanyFixture& fixture, int invoiceId)
{
    RawConnection company(fixture.databasePath());
    readInvoice(company, invoiceId);
    company.fetch(kDefinitions);
}

void storeAndReread(RawConnection& connection, int invoiceId, const QString& deliveredBy)
{
    // The update is committed with retaining before the re-read, so the same transaction stays
    // open for the reads that follow.
    connection.execute("UPDATE SATIS_FATURASI_UST SET TESLIM_EDEN = ? WHERE ID = ?", {deliveredBy, invoiceId});
    connection.commitRetaining();
    readInvoice(connection, invoiceId);
    connection.fetch(kVat, {invoiceId});
    connection.fetch(kDefinitions);
}

void readIssuedPage(RawConnection& connection, const QString& text)
{
    // The text is built once, on the first call, with the page size and column list substituted.
    // The static byte array keeps constData valid and the text identical on every later call, so
    // the same prepared statement is found again.
    static const QByteArray page =
        QStringLiteral("SELECT FIRST %1 %2 FROM SATIS_FATURASI_UST WHERE UNVANI CONTAINING ? "
                       "ORDER BY ID")
            .arg(kPageRows)
            .arg(QLatin1String(kIssuedColumns))
            .toLatin1();
    connection.fetch(page.constData(), {text});
}

void countIssued(RawConnection& connection, const QString& text)
{
    connection.fetch("SELECT COUNT(*) FROM SATIS_FATURASI_UST WHERE UNVANI CONTAINING ?", {text});
}

void readIssuedSums(RawConnection& connection)
{
    connection.fetch("SELECT SUM(ARA_TOPLAM), SUM(KDV_TOPLAM), SUM(GENEL_TOPLAM) FROM SATIS_FATURASI_UST");
}

void readCustomerNameValues(RawConnection& connection)
{
    connection.fetch("SELECT DISTINCT UNVANI FROM SATIS_FATURASI_UST");
}

void readCustomerPage(RawConnection& connection)
{
    // As in readIssuedPage, the static text is built once and stays identical across calls.
    static const QByteArray page =
        QStringLiteral("SELECT FIRST %1 * FROM CARI_KART ORDER BY ID").arg(kPageRows).toLatin1();
    connection.fetch(page.constData());
}
