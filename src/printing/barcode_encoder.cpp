/*
 * Turns text into a barcode drawn as vector shapes with the zint library. encodeBarcode sets up a
 * zint symbol for the requested type and encodes the UTF-8 bytes straight to zint's vector output.
 * shapeOf then copies that output's rectangles, hexagons, circles and text strings into a
 * BarcodeShape. The symbol is held by a unique_ptr with SymbolDeleter, so zint's memory is
 * released both on return and on each throw.
 */
#include "printing/barcode_encoder.h"

#include "printing/report_error.h"

#include <zint.h>

#include <memory>

namespace report {

namespace {

constexpr int utf8Eci = 26;

// Lets unique_ptr free a symbol with ZBarcode_Delete, including when encodeBarcode throws after
// creating it.
struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};
using Symbol = std::unique_ptr<zint_symbol, SymbolDeleter>;

// Names the symbology only for the error message.
QString typeName(BarcodeType type)
{
    switch (type) {
    case BarcodeType::Code128: return QStringLiteral("Code 128");
    case BarcodeType::QrCode: return QStringLiteral("QR");
    case BarcodeType::Ean: return QStringLiteral("EAN");
    }
    return {};
}

void configure(zint_symbol& symbol, BarcodeType type, bool showText)
{
    // Input is always handed over as UTF-8; QR symbols also get the utf8Eci setting.
    symbol.input_mode = UNICODE_MODE;
    symbol.show_hrt = showText ? 1 : 0;
    switch (type) {
    case BarcodeType::Code128: symbol.symbology = BARCODE_CODE128; break;
    case BarcodeType::QrCode:
        symbol.symbology = BARCODE_QRCODE;
        symbol.eci = utf8Eci;
        break;
    case BarcodeType::Ean: symbol.symbology = BARCODE_EANX; break;
    }
}

// Maps zint's string alignment: 1 to left, 2 to right, anything else centred.
Qt::Alignment labelAlignment(int halign)
{
    switch (halign) {
    case 1: return Qt::AlignLeft;
    case 2: return Qt::AlignRight;
    default: return Qt::AlignHCenter;
    }
}

BarcodeShape shapeOf(const zint_vector& vector, bool fixedRatio)
{
    BarcodeShape shape;
    shape.size = {vector.width, vector.height};
    shape.fixedRatio = fixedRatio;
    // Each zint list is a singly linked chain, copied in its own order.
    for (const zint_vector_rect* r = vector.rectangles; r; r = r->next)
        shape.bars.emplace_back(r->x, r->y, r->width, r->height);
    for (const zint_vector_hexagon* h = vector.hexagons; h; h = h->next)
        shape.hexagons.push_back({{h->x, h->y}, h->diameter, h->rotation});
    for (const zint_vector_circle* c = vector.circles; c; c = c->next)
        shape.circles.push_back({{c->x, c->y}, c->diameter, c->width, c->colour != 0});
    for (const zint_vector_string* s = vector.strings; s; s = s->next) {
        const QString text = QString::fromUtf8(reinterpret_cast<const char*>(s->text), s->length);
        shape.labels.push_back({{s->x, s->y}, s->fsize, labelAlignment(s->halign), text});
    }
    return shape;
}

} // namespace

BarcodeShape encodeBarcode(BarcodeType type, const QString& data, bool showText)
{
    // Empty data yields an empty shape without calling zint at all.
    if (data.isEmpty())
        return {};
    Symbol symbol(ZBarcode_Create());
    if (!symbol)
        throw ReportError(QStringLiteral("Barkod için bellek ayrılamadı."));
    configure(*symbol, type, showText);
    const QByteArray utf8 = data.toUtf8();
    const int status = ZBarcode_Encode_and_Buffer_Vector(
        symbol.get(), reinterpret_cast<const unsigned char*>(utf8.constData()), int(utf8.size()), 0);
    // Statuses below ZINT_ERROR are warnings and still give a symbol; a missing vector counts as
    // failure too.
    if (status >= ZINT_ERROR || !symbol->vector) {
        throw ReportError(QStringLiteral("\"%1\" için %2 barkodu oluşturulamadı: %3")
                              .arg(data, typeName(type), QString::fromLatin1(symbol->errtxt)));
    }
    const bool fixedRatio = ZBarcode_Cap(symbol->symbology, ZINT_CAP_FIXED_RATIO) != 0;
    return shapeOf(*symbol->vector, fixedRatio);
}

} // namespace report
