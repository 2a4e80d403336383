#include "import/service_item_import.h"

#include "core/cp1254.h"
#include "data/fb/dataset.h"
#include "data/fb/error.h"
#include "import/sheet.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace import {

namespace {

QString failureMessage(int row, int column, const QString& field, const QString& cellText, const QString& reason)
{
    const QString where = QStringLiteral("Aktarım %1. satırda durdu.").arg(row);
    if (column == 0)
        return where + QLatin1Char('\n') + reason;
    return QStringLiteral("%1\nKolon %2 (%3), hücre: \"%4\"\n%5").arg(where).arg(column).arg(field, cellText, reason);
}

} // namespace

RowFailure::RowFailure(int row, int column, QString field, QString cellText, QString reason)
    : std::runtime_error(failureMessage(row, column, field, cellText, reason).toStdString())
    , m_row(row)
    , m_column(column)
    , m_field(std::move(field))
{
}

QString RowFailure::message() const
{
    return QString::fromUtf8(what());
}

QString recordCountProblem(int recordCount)
{
    return recordCount > 0 ? QString() : QStringLiteral("Aktarım Yapılacak Kayıt Sayısını Seçiniz !");
}

namespace {

// Characters a text column of `byteLength` bytes holds: the database keeps one byte a
// character (cp1254) and the connection passes up to four bytes a character (UTF-8).
int textCapacity(const fb::Column& column)
{
    return int(column.byteLength / 4);
}

// A round trip through converters opened once: opening one per cell costs more than
// storing the row.
bool storableInCp1254(const QString& text)
{
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; }))
        return true;
    static QStringEncoder encoder("windows-1254", QStringConverter::Flag::Stateless);
    static QStringDecoder decoder("windows-1254", QStringConverter::Flag::Stateless);
    return decoder.decode(encoder.encode(text)) == text;
}

// Checks what the database would refuse only after the whole row, so that the
// message can name the cell.
void checkText(const fb::Column& column, const QString& text)
{
    if (!storableInCp1254(text))
        throw fb::Error(QStringLiteral("\"%1\" karakteri veri tabanında saklanamaz (Türkçe Windows karakter "
                                       "takımında yok).")
                            .arg(core::firstNonCp1254Character(text).value_or(text)));
    if (text.size() > textCapacity(column))
        throw fb::Error(QStringLiteral("Metin %1 karakter; bu alana en çok %2 karakter sığar.")
                            .arg(text.size())
                            .arg(textCapacity(column)));
}

class RowWriter {
public:
    RowWriter(const Sheet& sheet, fb::Dataset& items, int row)
        : m_sheet(sheet)
        , m_items(items)
        , m_row(row)
    {
    }

    // Assigns the cell's text to `field` as the field takes text: unchanged in a text
    // column, read as a number in a numeric one.
    void assign(const char* field, int column)
    {
        const QString name = QString::fromLatin1(field);
        const QString text = m_sheet.text(m_row, column);
        try {
            if (column < 1)
                throw fb::Error(QStringLiteral("Kolon numarası 1 ya da daha büyük olmalı."));
            fb::Field target = m_items.fieldByName(name);
            if (target.column().isText())
                checkText(target.column(), text);
            target.setString(text);
        } catch (const fb::Error& e) {
            throw RowFailure(m_row, column, name, text, e.message());
        }
    }

private:
    const Sheet& m_sheet;
    fb::Dataset& m_items;
    int m_row;
};

} // namespace

ImportResult importServiceItems(const Sheet& sheet, const ImportSettings& settings, fb::Dataset& items,
                                const RowProgress& progress)
{
    if (!items.isActive())
        items.open();
    ImportResult result;
    for (int row = settings.startRow; row <= settings.lastRow(); ++row) {
        if (progress && !progress(row)) {
            result.stoppedAt = row;
            break;
        }
        if (sheet.text(row, settings.nameColumn).isEmpty())
            continue;
        items.append();
        RowWriter writer(sheet, items, row);
        writer.assign("STOK_KODU", settings.codeColumn);
        writer.assign("STOK_ADI", settings.nameColumn);
        writer.assign("KDV", settings.vatColumn);
        writer.assign("BIRIM_FIYAT", settings.priceColumn);
        writer.assign("BIRIM", settings.unitColumn);
        try {
            items.post();
        } catch (const fb::Error& e) {
            throw RowFailure(row, 0, QString(), QString(), e.message());
        }
        ++result.stored;
    }
    return result;
}

} // namespace import
