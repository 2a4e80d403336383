/*
 * Times the store cycle of one invoice line straight through the engine's OO API, with one
 * attachment, one read-committed write transaction and four statements prepared once. Each round
 * copies the line's last-read columns into the update's input message, puts in a new quantity,
 * executes the update, and re-reads the line, its invoice header and the VAT grouping. Messages
 * are filled by hand at the offsets the engine's metadata gives. The transaction is rolled back at
 * the end, so nothing a round stores is kept.
 */
#include "raw_line_store.h"

#include "invoice_fixture.h"

#include "data/fb/owned.h"

#include <firebird/Interface.h>

#include <array>
#include <cstring>
#include <vector>

using namespace Firebird;

namespace {

const char* const kUpdate =
    "UPDATE SATIS_FATURASI_ALT SET TARIH = ?, FATURA_ID = ?, STOK_KART_ID = ?, STOK_KODU = ?, STOK_ADI = ?, "
    "MIKTAR = ?, BIRIM = ?, BIRIM_FIYAT = ?, ISKONTO_ORANI = ?, KDV_ORANI = ?, TUTAR = ?, INDIRIM_TUTARI = ?, "
    "MATRAH = ?, KDV_TUTARI = ?, KDVLI_MATRAH = ? WHERE ID = ?";
const char* const kLine = "select * from SATIS_FATURASI_ALT where( fatura_id=? ) and ( SATIS_FATURASI_ALT.ID = ? )";
const char* const kHeader = "select * from satis_faturasi_ust WHERE SATIS_FATURASI_UST.ID = ?";
const char* const kVat = "select SUM(MATRAH)as matrah,kdv_orani,SUM(KDV_TUTARI)as kdvtutar FROM SATIS_FATURASI_ALT "
                         "WHERE FATURA_ID=? group BY KDV_ORANI";

using fb::Owned;

// One prepared statement with its input and output metadata, and a buffer sized to each message;
// values sit in the buffers at the offsets the metadata reports.
struct Prepared {
    Owned<IStatement> statement;
    Owned<IMessageMetadata> in;
    Owned<IMessageMetadata> out;
    std::vector<unsigned char> inBuffer;
    std::vector<unsigned char> outBuffer;
};

Prepared prepare(ThrowStatusWrapper& st, IAttachment* att, ITransaction* tra, const char* sql)
{
    Prepared p;
    // Prepared in dialect 3, with the metadata fetched along with the prepare.
    p.statement.reset(att->prepare(&st, tra, 0, sql, 3, IStatement::PREPARE_PREFETCH_METADATA));
    p.in.reset(p.statement->getInputMetadata(&st));
    p.out.reset(p.statement->getOutputMetadata(&st));
    p.inBuffer.resize(p.in->getMessageLength(&st));
    p.outBuffer.resize(p.out->getMessageLength(&st));
    return p;
}

void fetchAll(ThrowStatusWrapper& st, ITransaction* tra, Prepared& p)
{
    // Every row is read into the same output buffer, so after the loop the buffer holds the last
    // row fetched; for the line query that is the one row matched by invoice and line id.
    Owned cursor(p.statement->openCursor(&st, tra, p.in.get(), p.inBuffer.data(), p.out.get(), 0));
    while (cursor->fetchNext(&st, p.outBuffer.data()) == IStatus::RESULT_OK) {}
    cursor->close(&st);
    // A successful close releases the cursor in the engine, so ownership is dropped here rather
    // than released a second time.
    cursor.letGo();
}

// Copies field `from` of a message into parameter `to` of another with the same type.
void copyField(ThrowStatusWrapper& st, const Prepared& source, unsigned from, Prepared& target, unsigned to)
{
    // Copies as many bytes as the source field is long, then its null indicator, so both fields
    // must share type and length.
    std::memcpy(target.inBuffer.data() + target.in->getOffset(&st, to),
                source.outBuffer.data() + source.out->getOffset(&st, from), source.out->getLength(&st, from));
    std::memcpy(target.inBuffer.data() + target.in->getNullOffset(&st, to),
                source.outBuffer.data() + source.out->getNullOffset(&st, from), sizeof(short));
}

void setInt(ThrowStatusWrapper& st, Prepared& p, unsigned index, int value)
{
    std::memcpy(p.inBuffer.data() + p.in->getOffset(&st, index), &value, sizeof value);
    // Clearing the null indicator marks the parameter as holding a value.
    std::memset(p.inBuffer.data() + p.in->getNullOffset(&st, index), 0, sizeof(short));
}

void setQuantity(ThrowStatusWrapper& st, Prepared& update, qint64 units)
{
    // Parameter 5 of the update is MIKTAR; the value is written as 64 bits, so the parameter must
    // be that wide.
    std::memcpy(update.inBuffer.data() + update.in->getOffset(&st, 5), &units, sizeof units);
    std::memset(update.inBuffer.data() + update.in->getNullOffset(&st, 5), 0, sizeof(short));
}

} // namespace

Timing rawLineStoreCycle(const InvoiceFixture& fixture, int rounds)
{
    IMaster* master = fb_get_master_interface();
    const Owned status(master->getStatus());
    ThrowStatusWrapper st(status.get());
    IUtil* util = master->getUtilInterface();
    const Owned dpb(util->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0));
    dpb->insertString(&st, isc_dpb_user_name, InvoiceFixture::user().toUtf8().constData());
    dpb->insertString(&st, isc_dpb_password, InvoiceFixture::password().toUtf8().constData());
    dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
    const Owned provider(master->getDispatcher());
    Owned att(provider->attachDatabase(&st, fixture.databasePath().toUtf8().constData(), dpb->getBufferLength(&st),
                                       dpb->getBuffer(&st)));
    static constexpr std::array<unsigned char, 5> tpb{isc_tpb_version3, isc_tpb_write, isc_tpb_nowait,
                                                      isc_tpb_read_committed, isc_tpb_rec_version};
    // The transaction is a write transaction with no wait, read committed with record versions.
    Owned tra(att->startTransaction(&st, tpb.size(), tpb.data()));

    Prepared update = prepare(st, att.get(), tra.get(), kUpdate);
    Prepared line = prepare(st, att.get(), tra.get(), kLine);
    Prepared header = prepare(st, att.get(), tra.get(), kHeader);
    Prepared vat = prepare(st, att.get(), tra.get(), kVat);
    const int invoiceId = 1;
    const int lineId = 26;
    // The input values never change between rounds, so they are set once; the first fetch fills
    // the line's output buffer before any round copies from it.
    setInt(st, line, 0, invoiceId);
    setInt(st, line, 1, lineId);
    setInt(st, header, 0, invoiceId);
    setInt(st, vat, 0, invoiceId);
    fetchAll(st, tra.get(), line);

    int quantity = 1;
    Timing timing = Timing::measure(rounds, [&] {
        // Every column of the line as last read, with the new quantity.
        for (unsigned i = 1; i < 16; ++i)
            copyField(st, line, i, update, i - 1);
        // Output column 0, the line's ID, becomes the last parameter, the one in WHERE ID. Columns
        // 1 to 15 went to parameters 0 to 14 in the loop above, which relies on the table's column
        // order matching the SET list.
        copyField(st, line, 0, update, 15);
        // This is written after the copy, so it overrides the copied quantity. quantity starts at
        // 1, so the rounds write 2, 3 and so on up to 7, then 1, then 2 again, each times 10000;
        // consecutive rounds never store the same value.
        setQuantity(st, update, qint64(quantity++ % 7 + 1) * 10000);
        update.statement->execute(&st, tra.get(), update.in.get(), update.inBuffer.data(), nullptr, nullptr);
        // The line is re-read after the update so that the next round copies what was just stored.
        fetchAll(st, tra.get(), line);
        fetchAll(st, tra.get(), header);
        fetchAll(st, tra.get(), vat);
    });
    // Rolling back discards every update the rounds made.
    tra->rollback(&st);
    tra.letGo();
    // Each statement is freed in the engine and then let go, as the cursor is.
    for (Prepared* p : {&update, &line, &header, &vat}) {
        p->statement->free(&st);
        p->statement.letGo();
    }
    att->detach(&st);
    att.letGo();
    return timing;
}
