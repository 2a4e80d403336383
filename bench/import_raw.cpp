/*
 * Measures the least an .xls import can cost: freexl reads five cells a row, and one INSERT into
 * STOK_KARTI, prepared once through the Firebird OO API, runs per row in a single transaction.
 * Parameters writes each cell into the input message at the offsets the statement's metadata
 * gives, as a length-prefixed string or a scaled 64-bit integer, and clears its null flag. Only
 * reading, inserting and the commit fall inside the clock.
 */
#include "import_raw.h"

#include "core/decimal.h"
#include "data/fb/owned.h"

#include <QFile>
#include <firebird/Interface.h>
#include <freexl.h>

#include <array>
#include <cstring>
#include <vector>

using namespace Firebird;

namespace {

const char* const kInsert = "INSERT INTO STOK_KARTI (ID, STOK_KODU, STOK_ADI, KDV, BIRIM, BIRIM_FIYAT) "
                            "VALUES (GEN_ID(GEN_STOK_KARTI_ID, 1), ?, ?, ?, ?, ?)";

// Any read error, or a cell of another type, gives an empty string; numbers come back as text with
// up to 15 significant digits for setNumber to parse.
QString cellText(const void* xls, unsigned row, unsigned short column)
{
    FreeXL_CellValue cell;
    if (freexl_get_cell_value(xls, row, column, &cell) != FREEXL_OK)
        return {};
    switch (cell.type) {
    case FREEXL_CELL_INT: return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE: return QString::number(cell.value.double_value, 'g', 15);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT: return QString::fromUtf8(cell.value.text_value);
    default: return {};
    }
}

struct Parameters {
    IMessageMetadata* metadata;
    std::vector<unsigned char> buffer;

    // A VARCHAR parameter is a 2-byte length followed by the bytes, written at the parameter's
    // offset.
    void setText(ThrowStatusWrapper& st, unsigned index, const QString& text)
    {
        const QByteArray bytes = text.toUtf8();
        unsigned char* at = buffer.data() + metadata->getOffset(&st, index);
        const auto length = quint16(bytes.size());
        std::memcpy(at, &length, sizeof length);
        std::memcpy(at + sizeof length, bytes.constData(), size_t(bytes.size()));
        std::memset(buffer.data() + metadata->getNullOffset(&st, index), 0, sizeof(short));
    }
    void setNumber(ThrowStatusWrapper& st, unsigned index, const QString& text)
    {
        // Firebird gives a NUMERIC's scale as a negative exponent, so its negation is passed to
        // rescaled, and the units are copied into the parameter as a 64-bit integer.
        const qint64 units = core::Decimal::parse(text, -1, core::DecimalNotation::Plain)
                                 ->rescaled(-metadata->getScale(&st, index))
                                 .units;
        std::memcpy(buffer.data() + metadata->getOffset(&st, index), &units, sizeof units);
        std::memset(buffer.data() + metadata->getNullOffset(&st, index), 0, sizeof(short));
    }
};

} // namespace

ImportTime rawImport(const QString& xls, const QString& company, int rows)
{
    IMaster* master = fb_get_master_interface();
    const fb::Owned status(master->getStatus());
    ThrowStatusWrapper st(status.get());
    const fb::Owned dpb(master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0));
    dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
    dpb->insertString(&st, isc_dpb_password, "masterkey");
    // UTF8 makes the server read the bytes that setText writes from toUtf8 as UTF-8.
    dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
    const fb::Owned provider(master->getDispatcher());
    fb::Owned att(provider->attachDatabase(&st, QFile::encodeName(company).constData(), dpb->getBufferLength(&st),
                                           dpb->getBuffer(&st)));
    static constexpr std::array<unsigned char, 5> tpb{isc_tpb_version3, isc_tpb_write, isc_tpb_nowait,
                                                      isc_tpb_read_committed, isc_tpb_rec_version};
    fb::Owned tra(att->startTransaction(&st, tpb.size(), tpb.data()));
    fb::Owned statement(att->prepare(&st, tra.get(), 0, kInsert, 3, IStatement::PREPARE_PREFETCH_METADATA));
    const fb::Owned metadata(statement->getInputMetadata(&st));
    Parameters parameters{metadata.get(), std::vector<unsigned char>(metadata->getMessageLength(&st))};

    const ImportClock clock;
    const void* handle = nullptr;
    freexl_open(QFile::encodeName(xls).constData(), &handle);
    freexl_select_active_worksheet(handle, 0);
    // Zero-based rows 1 to rows skip the heading row; the parameters follow kInsert's order: code,
    // name, KDV, unit, price.
    for (int row = 1; row <= rows; ++row) {
        const auto r = unsigned(row);
        parameters.setText(st, 0, cellText(handle, r, 0));
        parameters.setText(st, 1, cellText(handle, r, 1));
        parameters.setNumber(st, 2, cellText(handle, r, 2));
        parameters.setText(st, 3, cellText(handle, r, 3));
        parameters.setNumber(st, 4, cellText(handle, r, 4));
        statement->execute(&st, tra.get(), metadata.get(), parameters.buffer.data(), nullptr, nullptr);
    }
    freexl_close(handle);
    tra->commit(&st);
    // In the OO API a successful commit, free or detach also releases the interface, which is why
    // each is followed by letGo.
    tra.letGo();
    const ImportTime time = clock.elapsed();
    statement->free(&st);
    statement.letGo();
    att->detach(&st);
    att.letGo();
    return time;
}
