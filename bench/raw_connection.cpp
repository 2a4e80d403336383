/*
 * Gives the benchmarks a direct connection to a company database through the Firebird API, with no
 * data layer in between. One attachment and one read-committed transaction live as long as the
 * object. Statements are prepared on first use, kept with their metadata and buffers, and reused
 * for each fetch or execute. fetch also reads every blob of every row, so the blob transfer counts
 * in the floor. Errors from any call come out as exceptions through the throwing status wrapper.
 */
#include "raw_connection.h"

#include "company_fixture.h"

#include <array>
#include <cstring>

using namespace Firebird;

namespace {

void setParameter(ThrowStatusWrapper* st, IMessageMetadata* in, unsigned index, const QVariant& value,
                  unsigned char* buffer)
{
    unsigned char* at = buffer + in->getOffset(st, index);
    // A zero null indicator marks each parameter set here as not null.
    std::memset(buffer + in->getNullOffset(st, index), 0, sizeof(short));
    // The low bit of a Firebird type only flags nullability, so it is masked off before matching.
    switch (in->getType(st, index) & ~1u) {
    case SQL_LONG: {
        const qint32 number = value.toInt();
        std::memcpy(at, &number, sizeof number);
        break;
    }
    case SQL_INT64: {
        const qint64 number = value.toLongLong();
        std::memcpy(at, &number, sizeof number);
        break;
    }
    // Any other type is written as variable text: a two-byte length, then the UTF-8 bytes, cut to
    // what the slot holds after that length.
    default: {
        const QByteArray text = value.toString().toUtf8();
        const auto length = short(qMin<qsizetype>(text.size(), in->getLength(st, index) - sizeof(short)));
        std::memcpy(at, &length, sizeof length);
        std::memcpy(at + sizeof length, text.constData(), size_t(length));
    }
    }
}

} // namespace

RawConnection::RawConnection(const QString& databasePath)
    : m_status(fb_get_master_interface()->getStatus())
    , m_st(m_status.get())
{
    IMaster* master = fb_get_master_interface();
    const fb::Owned dpb(master->getUtilInterface()->getXpbBuilder(&m_st, IXpbBuilder::DPB, nullptr, 0));
    dpb->insertString(&m_st, isc_dpb_user_name, CompanyFixture::databaseUser().toUtf8().constData());
    dpb->insertString(&m_st, isc_dpb_password, CompanyFixture::databasePassword().toUtf8().constData());
    // UTF8 as the connection character set matches the UTF-8 bytes the text parameters are written
    // in.
    dpb->insertString(&m_st, isc_dpb_lc_ctype, "UTF8");
    const fb::Owned provider(master->getDispatcher());
    m_attachment.reset(provider->attachDatabase(&m_st, databasePath.toUtf8().constData(), dpb->getBufferLength(&m_st),
                                                dpb->getBuffer(&m_st)));
    // Read committed with record versions and no wait: a lock conflict fails at once instead of
    // blocking a round.
    static constexpr std::array<unsigned char, 5> tpb{isc_tpb_version3, isc_tpb_write, isc_tpb_nowait,
                                                      isc_tpb_read_committed, isc_tpb_rec_version};
    m_transaction.reset(m_attachment->startTransaction(&m_st, tpb.size(), tpb.data()));
}

RawConnection::~RawConnection()
{
    for (auto& [sql, p] : m_statements) {
        p.statement->free(&m_st);
        p.statement.letGo();
    }
    // Rolled back, so writes made through execute are kept only if commitRetaining ran.
    m_transaction->rollback(&m_st);
    m_transaction.letGo();
    m_attachment->detach(&m_st);
    m_attachment.letGo();
}

RawConnection::Prepared& RawConnection::prepared(const char* sql, const QVariantList& parameters)
{
    Prepared& p = m_statements[sql];
    if (!p.statement) {
        p.statement.reset(
            m_attachment->prepare(&m_st, m_transaction.get(), 0, sql, 3, IStatement::PREPARE_PREFETCH_METADATA));
        p.in.reset(p.statement->getInputMetadata(&m_st));
        p.out.reset(p.statement->getOutputMetadata(&m_st));
        p.inBuffer.resize(p.in->getMessageLength(&m_st));
        p.outBuffer.resize(p.out->getMessageLength(&m_st));
    }
    // Only the given parameters are rewritten; any others keep their values from the previous
    // call.
    for (unsigned i = 0; i < unsigned(parameters.size()); ++i)
        setParameter(&m_st, p.in.get(), i, parameters[qsizetype(i)], p.inBuffer.data());
    return p;
}

int RawConnection::fetch(const char* sql, const QVariantList& parameters)
{
    Prepared& p = prepared(sql, parameters);
    fb::Owned cursor(
        p.statement->openCursor(&m_st, m_transaction.get(), p.in.get(), p.inBuffer.data(), p.out.get(), 0));
    int rows = 0;
    // Rows are counted until the cursor reports no more, and each row's blobs are read before
    // moving on.
    while (cursor->fetchNext(&m_st, p.outBuffer.data()) == IStatus::RESULT_OK) {
        readBlobs(p);
        ++rows;
    }
    cursor->close(&m_st);
    cursor.letGo();
    return rows;
}

void RawConnection::execute(const char* sql, const QVariantList& parameters)
{
    Prepared& p = prepared(sql, parameters);
    p.statement->execute(&m_st, m_transaction.get(), p.in.get(), p.inBuffer.data(), nullptr, nullptr);
}

void RawConnection::commitRetaining()
{
    m_transaction->commitRetaining(&m_st);
}

void RawConnection::readBlobs(Prepared& p)
{
    // A 32 KiB segment buffer shared by all blobs; their content is read and discarded.
    m_blobBuffer.resize(32768);
    for (unsigned i = 0; i < p.out->getCount(&m_st); ++i) {
        if ((p.out->getType(&m_st, i) & ~1u) != SQL_BLOB)
            continue;
        short isNull = 0;
        std::memcpy(&isNull, p.outBuffer.data() + p.out->getNullOffset(&m_st, i), sizeof isNull);
        if (isNull)
            continue;
        auto* id = reinterpret_cast<ISC_QUAD*>(p.outBuffer.data() + p.out->getOffset(&m_st, i));
        fb::Owned blob(m_attachment->openBlob(&m_st, m_transaction.get(), id, 0, nullptr));
        unsigned read = 0;
        // Segments are pulled until the blob reports no data, so a segment larger than the buffer
        // arrives in pieces.
        while (blob->getSegment(&m_st, unsigned(m_blobBuffer.size()), m_blobBuffer.data(), &read)
               != IStatus::RESULT_NO_DATA) {}
        blob->close(&m_st);
        blob.letGo();
    }
}
