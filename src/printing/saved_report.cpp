/*
 * Writes prepared pages to a binary file and reads them back. pagesBlock serialises the report
 * name, page settings and every page's items into one QDataStream block, and saveReport wraps that
 * block with the magic bytes, a format version and the block's SHA-256. openSavedReport checks the
 * magic, then the version, then the hash, and only after that does readPagesBlock rebuild the
 * report, so the item readers only ever see bytes that hashed correctly. Each writer and reader
 * pair must list the same fields in the same order under kStreamVersion. A stream error, a
 * leftover byte or an unknown tag makes the open throw ReportError rather than return part of a
 * report.
 */
#include "printing/saved_report.h"

#include "printing/export_file.h"
#include "printing/report_error.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>

namespace report {

namespace {

// The file: magic, format version, the pages as one block and that block's SHA-256, so
// that a damaged file is told apart from a foreign one and never half read.
const QByteArray kMagic = QByteArrayLiteral("ORVEKOFR");
// Opening refuses a file with a larger number as too new. A smaller number passes that check but
// fails the later equality test, so it is reported as damaged.
constexpr quint16 kVersion = 1;
// Pinned so that QString, QFont, QImage and the other Qt types are encoded the same way when
// writing and reading. Both the outer file stream and the inner block stream set it.
constexpr auto kStreamVersion = QDataStream::Qt_6_0;

// The tag written for an item is its index in the PreparedItem variant, so this enumerator order
// must match the variant's alternative order.
enum class ItemTag : quint8 { Text, Line, Rect, Picture, Barcode };

QDataStream& operator<<(QDataStream& s, const FrameLines& f)
{
    return s << f.left << f.top << f.right << f.bottom << f.width << f.color;
}

QDataStream& operator>>(QDataStream& s, FrameLines& f)
{
    return s >> f.left >> f.top >> f.right >> f.bottom >> f.width >> f.color;
}

// A kind byte followed by that kind's payload only. A number is written as its 64-bit units and
// 32-bit scale.
QDataStream& operator<<(QDataStream& s, const ReportValue& v)
{
    s << quint8(v.kind());
    switch (v.kind()) {
    case ReportValue::Kind::Null: break;
    case ReportValue::Kind::Text: s << v.asText(); break;
    case ReportValue::Kind::Number: s << qint64(v.asNumber()->units) << qint32(v.asNumber()->scale); break;
    case ReportValue::Kind::Date: s << v.asDate(); break;
    case ReportValue::Kind::Time: s << v.asTime(); break;
    case ReportValue::Kind::DateTime: s << v.asDateTime(); break;
    }
    return s;
}

// Reads back what operator<< wrote. The scale of a number is clamped into 0..kMostDecimals, so a
// damaged byte such as 40 becomes kMostDecimals and cannot build an out-of-range decimal.
ReportValue readValue(QDataStream& s)
{
    quint8 kind = 0;
    s >> kind;
    switch (ReportValue::Kind(kind)) {
    case ReportValue::Kind::Null: return {};
    case ReportValue::Kind::Text: {
        QString text;
        s >> text;
        return ReportValue::text(text);
    }
    case ReportValue::Kind::Number: {
        qint64 units = 0;
        qint32 scale = 0;
        s >> units >> scale;
        return ReportValue::number({units, std::clamp(int(scale), 0, core::Decimal::kMostDecimals)});
    }
    case ReportValue::Kind::Date: {
        QDate date;
        s >> date;
        return ReportValue::date(date);
    }
    case ReportValue::Kind::Time: {
        QTime time;
        s >> time;
        return ReportValue::time(time);
    }
    case ReportValue::Kind::DateTime: {
        QDateTime dateTime;
        s >> dateTime;
        return ReportValue::dateTime(dateTime);
    }
    }
    // Reached only for a kind byte outside the enum. The caller goes by the corrupt status, not by
    // the returned null.
    s.setStatus(QDataStream::ReadCorruptData);
    return {};
}

// The has-value flag comes before the value so the reader knows whether one follows. numberFormat
// is last here and in readText.
void write(QDataStream& s, const TextItem& t)
{
    s << t.rect << t.text << t.lines << t.lineHeight << t.font << t.color << quint8(t.hAlign) << quint8(t.vAlign)
      << t.wordWrap << t.frame << t.fill << t.soleValue.has_value();
    if (t.soleValue)
        s << *t.soleValue;
    s << t.numberFormat;
}

// The alignment bytes are range-checked only after everything is read. An out-of-range byte is
// still cast here, but the corrupt status makes readPagesBlock discard the whole report.
TextItem readText(QDataStream& s)
{
    TextItem t;
    quint8 hAlign = 0;
    quint8 vAlign = 0;
    bool hasValue = false;
    s >> t.rect >> t.text >> t.lines >> t.lineHeight >> t.font >> t.color >> hAlign >> vAlign >> t.wordWrap >> t.frame
        >> t.fill >> hasValue;
    if (hasValue)
        t.soleValue = readValue(s);
    s >> t.numberFormat;
    if (hAlign > quint8(HAlign::Right) || vAlign > quint8(VAlign::Bottom))
        s.setStatus(QDataStream::ReadCorruptData);
    t.hAlign = HAlign(hAlign);
    t.vAlign = VAlign(vAlign);
    return t;
}

void write(QDataStream& s, const LineItem& l)
{
    s << l.from << l.to << l.width << l.color;
}

void write(QDataStream& s, const RectItem& r)
{
    s << r.rect << r.lineWidth << r.lineColor << r.fill;
}

void write(QDataStream& s, const PictureItem& p)
{
    s << p.rect << p.image << p.keepAspect;
}

// Counts come first; a count larger than what is left ends the reading as damaged.
template <typename T, typename Write>
void writeList(QDataStream& s, const std::vector<T>& list, Write writeOne)
{
    // The count is 32 bits, and readList takes its loop bound from it.
    s << quint32(list.size());
    for (const T& element : list)
        writeOne(element);
}

// The loop stops as soon as the stream is no longer Ok. A huge count from a damaged file therefore
// ends after the first failed read instead of pushing that many default elements.
template <typename T, typename Read>
std::vector<T> readList(QDataStream& s, Read readOne)
{
    quint32 count = 0;
    s >> count;
    std::vector<T> list;
    for (quint32 i = 0; i < count && s.status() == QDataStream::Ok; ++i)
        list.push_back(readOne());
    return list;
}

// Only the computed shape is stored: sizes, the fixed ratio and the lists of bars, hexagons,
// circles and labels. Reading a file back gives the same geometry without building it again.
// Rotation and alignment are widened to qint32.
void write(QDataStream& s, const BarcodeItem& b)
{
    const BarcodeShape& shape = *b.shape;
    s << b.rect << b.color << shape.size << shape.fixedRatio;
    writeList(s, shape.bars, [&](const QRectF& bar) { s << bar; });
    writeList(s, shape.hexagons, [&](const auto& h) { s << h.centre << h.diameter << qint32(h.rotation); });
    writeList(s, shape.circles, [&](const auto& c) { s << c.centre << c.diameter << c.ringWidth << c.background; });
    writeList(s, shape.labels,
              [&](const auto& l) { s << l.baseline << l.fontSize << qint32(l.alignment.toInt()) << l.text; });
}

// Builds a fresh BarcodeShape for each item and reads its four lists in the order write produced
// them.
BarcodeItem readBarcode(QDataStream& s)
{
    BarcodeItem b;
    auto shape = std::make_shared<BarcodeShape>();
    s >> b.rect >> b.color >> shape->size >> shape->fixedRatio;
    shape->bars = readList<QRectF>(s, [&] {
        QRectF bar;
        s >> bar;
        return bar;
    });
    shape->hexagons = readList<BarcodeShape::Hexagon>(s, [&] {
        BarcodeShape::Hexagon h;
        qint32 rotation = 0;
        s >> h.centre >> h.diameter >> rotation;
        h.rotation = rotation;
        return h;
    });
    shape->circles = readList<BarcodeShape::Circle>(s, [&] {
        BarcodeShape::Circle c;
        s >> c.centre >> c.diameter >> c.ringWidth >> c.background;
        return c;
    });
    shape->labels = readList<BarcodeShape::Label>(s, [&] {
        BarcodeShape::Label l;
        qint32 alignment = 0;
        s >> l.baseline >> l.fontSize >> alignment >> l.text;
        // Alignment was written through toInt, so fromInt restores the same flag bits.
        l.alignment = Qt::Alignment::fromInt(alignment);
        return l;
    });
    b.shape = std::move(shape);
    return b;
}

// The tag is the variant index. std::visit picks the write overload for whichever type the item
// holds.
void writeItem(QDataStream& s, const PreparedItem& item)
{
    s << quint8(ItemTag(item.index()));
    std::visit([&](const auto& concrete) { write(s, concrete); }, item);
}

// Line, rect and picture fields are read inline, in the same order their write functions use. For
// an unknown tag the stream is marked corrupt and a placeholder LineItem is returned; it is thrown
// away along with the whole report.
PreparedItem readItem(QDataStream& s)
{
    quint8 tag = 0;
    s >> tag;
    switch (ItemTag(tag)) {
    case ItemTag::Text: return readText(s);
    case ItemTag::Line: {
        LineItem l;
        s >> l.from >> l.to >> l.width >> l.color;
        return l;
    }
    case ItemTag::Rect: {
        RectItem r;
        s >> r.rect >> r.lineWidth >> r.lineColor >> r.fill;
        return r;
    }
    case ItemTag::Picture: {
        PictureItem p;
        s >> p.rect >> p.image >> p.keepAspect;
        return p;
    }
    case ItemTag::Barcode: return readBarcode(s);
    }
    s.setStatus(QDataStream::ReadCorruptData);
    return LineItem{};
}

// Page settings come first, with orientation as one byte, then a list of pages, each holding a
// list of items.
QByteArray pagesBlock(const PreparedReport& report)
{
    QByteArray block;
    QDataStream s(&block, QIODevice::WriteOnly);
    s.setVersion(kStreamVersion);
    s << report.name << report.page.paperSize << quint8(report.page.orientation) << report.page.margins;
    writeList(s, report.pages, [&](const PreparedPage& page) {
        writeList(s, page.items, [&](const PreparedItem& item) { writeItem(s, item); });
    });
    return block;
}

std::optional<PreparedReport> readPagesBlock(const QByteArray& block)
{
    QDataStream s(block);
    s.setVersion(kStreamVersion);
    PreparedReport report;
    quint8 orientation = 0;
    s >> report.name >> report.page.paperSize >> orientation >> report.page.margins;
    // Any nonzero byte reads as landscape.
    report.page.orientation = orientation ? Orientation::Landscape : Orientation::Portrait;
    report.pages =
        readList<PreparedPage>(s, [&] { return PreparedPage{readList<PreparedItem>(s, [&] { return readItem(s); })}; });
    // Trailing bytes and missing bytes both count as damage: the stream must still be Ok and must
    // have consumed the whole block.
    if (s.status() != QDataStream::Ok || !s.atEnd())
        return std::nullopt;
    return report;
}

// Each open failure gives the reason and, on a second line, the absolute path.
[[noreturn]] void failToOpen(const QString& path, const QString& reason)
{
    throw ReportError(QStringLiteral("%1\n%2").arg(reason, QFileInfo(path).absoluteFilePath()));
}

} // namespace

// The hash covers the serialised block bytes. The block is written as a length-prefixed
// QByteArray, so the reader can take it whole before checking it.
void saveReport(const PreparedReport& report, const QString& path)
{
    const QByteArray block = pagesBlock(report);
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setVersion(kStreamVersion);
    // Raw bytes with no length prefix, so opening can compare exactly kMagic.size() bytes before
    // anything else.
    s.writeRawData(kMagic.constData(), int(kMagic.size()));
    s << kVersion << block << QCryptographicHash::hash(block, QCryptographicHash::Sha256);
    writeExportFile(path, bytes);
}

// The checks run in order: the file opens, the first bytes match, the version is not newer, and
// then stream status, end of file, exact version and hash together. Parsing the block comes last.
PreparedReport openSavedReport(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        failToOpen(path, QStringLiteral("Hazır rapor dosyası açılamadı: %1").arg(file.errorString()));
    QDataStream s(&file);
    s.setVersion(kStreamVersion);
    // A short file makes readRawData return fewer bytes, so the first test fails before the
    // comparison.
    QByteArray magic(kMagic.size(), '\0');
    if (s.readRawData(magic.data(), int(magic.size())) != magic.size() || magic != kMagic)
        failToOpen(path, QStringLiteral("Bu dosya bir ORVEK hazır rapor dosyası değil."));
    quint16 version = 0;
    s >> version;
    // Only a version that was read cleanly can be called newer. A truncated file falls through to
    // the damaged message.
    if (s.status() == QDataStream::Ok && version > kVersion)
        failToOpen(path,
                   QStringLiteral("Bu hazır rapor programın daha yeni bir sürümüyle kaydedilmiş (biçim %1); "
                                  "açmak için programı güncelleyin.")
                       .arg(version));
    QByteArray block;
    QByteArray hash;
    s >> block >> hash;
    std::optional<PreparedReport> report;
    // The hash is checked before any item is parsed. atEnd rejects anything appended after the
    // hash.
    if (s.status() == QDataStream::Ok && s.atEnd() && version == kVersion
        && hash == QCryptographicHash::hash(block, QCryptographicHash::Sha256))
        report = readPagesBlock(block);
    if (!report)
        failToOpen(path, QStringLiteral("Hazır rapor dosyası bozuk; açılamadı."));
    return *std::move(report);
}

} // namespace report
