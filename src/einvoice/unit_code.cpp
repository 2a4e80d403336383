/*
 * Maps a unit name as users type it to a UN/ECE unit code through a fixed table, with the piece
 * code for any name the table lacks.
 */
#include "einvoice/unit_code.h"

#include <QHash>
#include <QLocale>

namespace einvoice {

QString unitCode(const QString& unit)
{
    // Built once, on the first call; every key is lowercase, so lookups must lowercase the same
    // way.
    static const QHash<QString, QString> codes{
        {QStringLiteral("kg"), QStringLiteral("KGM")},   {QStringLiteral("kilogram"), QStringLiteral("KGM")},
        {QStringLiteral("gr"), QStringLiteral("GRM")},   {QStringLiteral("gram"), QStringLiteral("GRM")},
        {QStringLiteral("lt"), QStringLiteral("LTR")},   {QStringLiteral("litre"), QStringLiteral("LTR")},
        {QStringLiteral("ml"), QStringLiteral("MLT")},   {QStringLiteral("m"), QStringLiteral("MTR")},
        {QStringLiteral("mt"), QStringLiteral("MTR")},   {QStringLiteral("metre"), QStringLiteral("MTR")},
        {QStringLiteral("saat"), QStringLiteral("HUR")}, {QStringLiteral("dakika"), QStringLiteral("D61")},
        {QStringLiteral("gün"), QStringLiteral("DAY")},  {QStringLiteral("ay"), QStringLiteral("MON")},
        {QStringLiteral("yıl"), QStringLiteral("ANN")},  {QStringLiteral("kutu"), QStringLiteral("BX")},
        {QStringLiteral("paket"), QStringLiteral("PA")}, {QStringLiteral("set"), QStringLiteral("SET")},
        {QStringLiteral("çift"), QStringLiteral("PR")},
    };
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    // Trimming and Turkish lowercasing make "KG " find "kg" and "YIL" find "yıl" (dotless ı);
    // "Adet" becomes "adet", which is absent, so it gets "C62".
    return codes.value(turkish.toLower(unit.trimmed()), QStringLiteral("C62"));
}

} // namespace einvoice
