/*
 * Recovers the formula results stored in a binary workbook's first worksheet. CompoundFile parses
 * the compound-document container in memory. The header gives the sector sizes and the allocation
 * table, from which the directory, the mini allocation table and the mini stream are rebuilt.
 * stream() then finds a named stream and gathers it by walking its sector chain. xlsFormulaResults
 * jumps to the first sheet's records and pairs each FORMULA record with the STRING record that
 * carries its text result.
 */
#include "import/xls_formulas.h"

#include "import/cell_text.h"

#include <QtEndian>

#include <cstring>

namespace import {

namespace {

constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFreeSector = 0xFFFFFFFF;

quint16 u16(const QByteArray& bytes, qsizetype at)
{
    // Out-of-range reads give 0 here and the end-of-chain marker in u32, so truncated data ends
    // chain walks instead of reading past the buffer.
    return at + 2 <= bytes.size() ? qFromLittleEndian<quint16>(bytes.constData() + at) : 0;
}

quint32 u32(const QByteArray& bytes, qsizetype at)
{
    return at + 4 <= bytes.size() ? qFromLittleEndian<quint32>(bytes.constData() + at) : kEndOfChain;
}

// A compound document: sectors chained through the allocation table, and a mini stream
// of small sectors for streams below the cut-off size.
class CompoundFile {
public:
    // m_file is a reference, so the byte array must outlive this object. Sizes are powers of two
    // taken from the header and clamped, so a damaged header cannot give absurd shifts.
    explicit CompoundFile(const QByteArray& file)
        : m_file(file)
        , m_sectorSize(qsizetype(1) << qBound(7, int(u16(file, 0x1E)), 16))
        , m_miniSectorSize(qsizetype(1) << qBound(2, int(u16(file, 0x20)), 12))
    {
        readAllocationTable();
        m_directory = chain(u32(file, 0x30), m_fat, [this](quint32 s) { return sector(s); });
        if (!m_directory.isEmpty()) {
            m_miniFat = chain(u32(file, 0x3C), m_fat, [this](quint32 s) { return sector(s); });
            // The first directory entry's start sector begins the mini stream.
            m_miniStream = chain(u32(m_directory, 0x74), m_fat, [this](quint32 s) { return sector(s); });
        }
    }

    [[nodiscard]] QByteArray stream(const QString& name) const
    {
        for (qsizetype entry = 0; entry + 128 <= m_directory.size(); entry += 128) {
            // Names are UTF-16 with a byte length that counts the terminator, hence bytes / 2 - 1
            // characters.
            const int nameBytes = qMin<int>(u16(m_directory, entry + 0x40), 64);
            const QString entryName = QString::fromUtf16(
                reinterpret_cast<const char16_t*>(m_directory.constData() + entry), qMax(0, nameBytes / 2 - 1));
            if (m_directory.at(entry + 0x42) != 2 || entryName.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            const quint32 start = u32(m_directory, entry + 0x74);
            const qsizetype size = u32(m_directory, entry + 0x78);
            // Streams smaller than the header's cut-off live in mini sectors and the rest in full
            // sectors. Chains come in whole sectors, so left(size) trims the slack.
            const QByteArray bytes = size < qsizetype(u32(m_file, 0x38))
                ? chain(start, m_miniFat, [this](quint32 s) { return miniSector(s); })
                : chain(start, m_fat, [this](quint32 s) { return sector(s); });
            return bytes.left(size);
        }
        return {};
    }

private:
    [[nodiscard]] QByteArray sector(quint32 index) const
    {
        // index + 1 because the header block takes up the first sector-size bytes.
        return m_file.mid(qsizetype(index + 1) * m_sectorSize, m_sectorSize);
    }
    [[nodiscard]] QByteArray miniSector(quint32 index) const
    {
        return m_miniStream.mid(qsizetype(index) * m_miniSectorSize, m_miniSectorSize);
    }

    template <class Read>
    [[nodiscard]] QByteArray chain(quint32 start, const QByteArray& table, Read read) const
    {
        QByteArray bytes;
        // A damaged table could loop: no chain is longer than the table itself.
        for (quint32 s = start, steps = 0; s < kEndOfChain - 4 && steps <= table.size() / 4; ++steps) {
            bytes += read(s);
            s = u32(table, qsizetype(s) * 4);
        }
        return bytes;
    }

    void readAllocationTable()
    {
        QList<quint32> fatSectors;
        for (int i = 0; i < 109; ++i)
            fatSectors << u32(m_file, 0x4C + i * 4);
        quint32 extra = u32(m_file, 0x44);
        // Beyond the 109 entries in the header, more table sectors are listed in blocks chained
        // through each block's last four bytes; the header's count bounds this walk.
        for (quint32 n = u32(m_file, 0x48); n > 0 && extra < kEndOfChain - 4; --n) {
            const QByteArray block = sector(extra);
            for (qsizetype at = 0; at + 4 < block.size(); at += 4)
                fatSectors << u32(block, at);
            extra = u32(block, block.size() - 4);
        }
        // Free and marker entries are skipped; the table is the listed sectors joined in order.
        for (quint32 s : fatSectors)
            if (s != kFreeSector && s < kEndOfChain - 4)
                m_fat += sector(s);
    }

    const QByteArray& m_file;
    qsizetype m_sectorSize;
    qsizetype m_miniSectorSize;
    QByteArray m_fat;
    QByteArray m_directory;
    QByteArray m_miniFat;
    QByteArray m_miniStream;
};

enum Record : quint16 { Formula = 0x0006, Eof = 0x000A, BoundSheet = 0x0085, String = 0x0207 };

// The text of a STRING record: a character count, a flag for two-byte characters, the characters.
QString stringRecord(const QByteArray& data)
{
    const int count = u16(data, 0);
    const bool wide = data.size() > 2 && (data.at(2) & 1);
    if (wide)
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(data.constData() + 3),
                                  qMin<qsizetype>(count, (data.size() - 3) / 2));
    return QString::fromLatin1(data.mid(3, count));
}

// A formula's result kept in the record itself; nullopt when it follows in a STRING record.
std::optional<QString> formulaResult(const QByteArray& data)
{
    // When bytes 12-13 are not 0xFFFF, bytes 6-13 are read as a double. Otherwise byte 6 picks the
    // kind: 0 means a text result in the next STRING record, 1 means a boolean in byte 8, and
    // anything else gives empty text.
    if (u16(data, 12) != 0xFFFF) {
        double value = 0;
        std::memcpy(&value, data.constData() + 6, sizeof value);
        return numberText(value);
    }
    switch (data.at(6)) {
    case 0: return std::nullopt;
    case 1: return booleanText(data.at(8) != 0);
    default: return QString();
    }
}

} // namespace

QByteArray workbookStream(const QByteArray& file)
{
    const CompoundFile compound(file);
    const QByteArray workbook = compound.stream(QStringLiteral("Workbook"));
    return workbook.isEmpty() ? compound.stream(QStringLiteral("Book")) : workbook;
}

QHash<quint32, QString> xlsFormulaResults(const QByteArray& file)
{
    const QByteArray stream = workbookStream(file);
    QHash<quint32, QString> results;
    qsizetype at = 0;
    // Each record is a two-byte type, a two-byte length and the data; even a zero length moves on
    // by four, so the scan ends.
    for (; at + 4 <= stream.size(); at += 4 + u16(stream, at + 2))
        if (u16(stream, at) == BoundSheet)
            break;
    if (at + 8 > stream.size())
        return results;
    // The cell whose text result follows in the next STRING record, if any.
    qint64 awaitingString = -1;
    // The first BOUNDSHEET's data begins with the stream offset of its sheet's records.
    for (at = u32(stream, at + 4); at + 4 <= stream.size(); at += 4 + u16(stream, at + 2)) {
        const quint16 type = u16(stream, at);
        const QByteArray data = stream.mid(at + 4, u16(stream, at + 2));
        if (type == Eof)
            break;
        if (type == Formula && data.size() >= 14) {
            const quint32 cell = quint32(u16(data, 0)) << 16 | u16(data, 2);
            const std::optional<QString> result = formulaResult(data);
            // A STRING record fills the latest formula still waiting for one, and any later
            // FORMULA clears that wait; if no STRING comes, the empty placeholder stays.
            awaitingString = result ? -1 : qint64(cell);
            results.insert(cell, result.value_or(QString()));
        } else if (type == String && awaitingString >= 0) {
            results.insert(quint32(awaitingString), stringRecord(data));
            awaitingString = -1;
        }
    }
    return results;
}

} // namespace import
