/*
 * Builds the in-memory datasets for one sample invoice. Each is a MemoryDataset named after a
 * table the invoice template reads, with row values in the order of its field list. The figures
 * agree across tables: the line amounts add up to the VAT breakdown and to the header totals.
 * supply registers a fresh copy of all five datasets with a ReportEngine, together with the
 * invoice variables computed from grandTotal, and defaultTemplatePath locates the shipped graphic
 * invoice template.
 */
#pragma once

#include "printing/invoice_variables.h"
#include "printing/memory_dataset.h"
#include "printing/report_engine.h"
#include "report_number.h"

#include <QDate>
#include <QTest>
#include <QTime>

#include <memory>

// A clinic invoice as the invoice data module would hand it to the report: a header,
// its lines, its VAT breakdown and the fixed definitions.
namespace sample_invoice {

using report::MemoryDataset;
using report::ReportValue;

inline const QString customerName = QStringLiteral("Ayşe Yılmaz Çağlar");
// Handed to invoiceVariables by supply; grandTotalText and grandTotalWords are this total as the
// tests expect it printed in digits and in words.
inline const core::Decimal grandTotal{123456789, 2};
inline const QString grandTotalText = QStringLiteral("1.234.567,89");
inline const QString grandTotalWords =
    QStringLiteral("BİRMİLYONİKİYÜZOTUZDÖRTBİNBEŞYÜZALTMIŞYEDİ.TL / SEKSENDOKUZ.Kr ");

inline ReportValue text(const char* s)
{
    // Decodes UTF-8, so the Turkish literals in this file keep their letters.
    return ReportValue::text(QString::fromUtf8(s));
}

inline ReportValue number(const char* s)
{
    // Parses through plainDecimal, so literals use a dot as the decimal point and no thousands
    // separator, as in 1034773.70.
    return ReportValue::number(plainDecimal(QString::fromLatin1(s)));
}

inline std::shared_ptr<MemoryDataset> header()
{
    auto set = std::make_shared<MemoryDataset>(
        QStringLiteral("Fr_Rapor_Ust"),
        QStringList{"SERI", "EVRAK_NO", "TARIH", "SAAT", "UNVANI", "ADRES_1", "ADRES_2", "SICIL_NO", "DOSYA_NO",
                    "TANI_ADI", "VADE_TARIHI", "SEVK_NO", "SEVK_TARIHI", "TESLIM_EDEN", "TESLIM_ALAN", "ARA_TOPLAM",
                    "ISKONTO_TOPLAM", "KDV_TOPLAM", "GENEL_TOPLAM"});
    // The totals tie to the lines: ARA_TOPLAM 1034773.70 is the three TUTAR amounts summed,
    // ISKONTO_TOPLAM 4773.70 is 19094.80 − 14321.10, and GENEL_TOPLAM is 1034773.70 − 4773.70 +
    // 204567.89 = 1234567.89.
    set->addRow({text("A"), text("000123"), ReportValue::date(QDate(2024, 3, 15)), ReportValue::time(QTime(14, 35, 12)),
                 ReportValue::text(customerName), text("Atatürk Bulvarı No: 125/7 Kızılay"), text("Çankaya / ANKARA"),
                 text("12345678901"), text("2024/0457"),
                 text("I10 - Esansiyel (primer) hipertansiyon; E11.9 - İnsüline bağımlı olmayan diabetes mellitus, "
                      "komplikasyonsuz; K80.2 - Kolesistit olmaksızın safra kesesi taşı"),
                 ReportValue::date(QDate(2024, 4, 14)), text("IRS-2024-0088"), ReportValue::date(QDate(2024, 3, 15)),
                 text("Dr. Mehmet Öztürk"), ReportValue::text(customerName), number("1034773.70"), number("4773.70"),
                 number("204567.89"), number("1234567.89")});
    return set;
}

inline const QStringList lineFields{"STOK_KODU", "STOK_ADI", "MIKTAR", "BIRIM",      "BIRIM_FIYAT", "ISKONTO_ORANI",
                                    "KDV_ORANI", "TUTAR",    "MATRAH", "KDV_TUTARI", "KDVLI_MATRAH"};

inline std::shared_ptr<MemoryDataset> lines()
{
    auto set = std::make_shared<MemoryDataset>(QStringLiteral("Fr_Rapor_Alt"), lineFields);
    set->addRow({text("ROB-001"),
                 text("Robotik cerrahi operasyon paketi (ameliyathane, sarf malzemesi ve anestezi dahil)"),
                 number("1.0000"), text("ADET"), number("1000000.0000"), number("0.00"), number("20.00"),
                 number("1000000.00"), number("1000000.00"), number("200000.00"), number("1200000.00")});
    set->addRow({text("530.010"), text("Genel anestezi"), number("2.0000"), text("SAAT"), number("7839.4500"),
                 number("0.00"), number("20.00"), number("15678.90"), number("15678.90"), number("3135.78"),
                 number("18814.68")});
    // The only discounted line: 4 × 4773.70 = 19094.80, less 25% gives MATRAH 14321.10, then 10%
    // VAT of 1432.11 makes 15753.21.
    set->addRow({text("P-520"), text("Yoğun bakım yatış ücreti"), number("4.0000"), text("GÜN"), number("4773.7000"),
                 number("25.00"), number("10.00"), number("19094.80"), number("14321.10"), number("1432.11"),
                 number("15753.21")});
    return set;
}

// Many short lines, to run over several pages.
inline std::shared_ptr<MemoryDataset> manyLines(int count)
{
    auto set = std::make_shared<MemoryDataset>(QStringLiteral("Fr_Rapor_Alt"), lineFields);
    for (int i = 1; i <= count; ++i) {
        // Codes are padded to at least three digits, so H-001 to H-999, and grow wider after that.
        // Every row is 100 plus 20 VAT = 120, and a count of zero or less leaves the set empty.
        set->addRow({ReportValue::text(QStringLiteral("H-%1").arg(i, 3, 10, QLatin1Char('0'))),
                     ReportValue::text(QStringLiteral("Hizmet %1").arg(i)), number("1.0000"), text("ADET"),
                     number("100.0000"), number("0.00"), number("20.00"), number("100.00"), number("100.00"),
                     number("20.00"), number("120.00")});
    }
    return set;
}

inline std::shared_ptr<MemoryDataset> vat()
{
    auto set =
        std::make_shared<MemoryDataset>(QStringLiteral("Fr_Kdv"), QStringList{"MATRAH", "KDV_ORANI", "KDVTUTAR"});
    // There is one row per VAT rate. The 10% row is the discounted line alone. The 20% row sums
    // the other two lines: 1000000.00 + 15678.90 = 1015678.90, with VAT 200000.00 + 3135.78 =
    // 203135.78. The two VAT amounts add up to KDV_TOPLAM 204567.89.
    set->addRow({number("14321.10"), number("10.00"), number("1432.11")});
    set->addRow({number("1015678.90"), number("20.00"), number("203135.78")});
    return set;
}

inline std::shared_ptr<MemoryDataset> definitions()
{
    auto set = std::make_shared<MemoryDataset>(QStringLiteral("Fr_Rapor"),
                                               QStringList{"DIP_NOT_1", "DIP_NOT_2", "GENEL_NOT", "SERI", "FATURA_NO"});
    set->addRow({text("Faturaya 7 gün içinde itiraz edilmeyen hususlar kabul edilmiş sayılır."),
                 text("Ödemelerinizi fatura numarasıyla birlikte banka hesabımıza yapınız."),
                 text("Geçmiş olsun dileklerimizle."), text("A"), ReportValue::integer(124)});
    return set;
}

// The seller, as the registry row of the company logged in.
inline std::shared_ptr<MemoryDataset> issuer()
{
    auto set = std::make_shared<MemoryDataset>(QStringLiteral("Fr_Firma"),
                                               QStringList{"UNVANI", "ADRES_1", "ADRES_2", "POSTA_KODU", "ILCE", "IL",
                                                           "TELEFON_1", "TELEFON_2", "VERGI_DAIRESI", "VERGI_NO"});
    set->addRow({text("Şifa Fizik Tedavi Merkezi"),
                 text("Gül Sokak No: 3"),
                 {},
                 text("06100"),
                 text("Çankaya"),
                 text("Ankara"),
                 text("0312 000 00 00"),
                 {},
                 text("Kavaklıdere"),
                 text("1234567890")});
    return set;
}

// Registers the five datasets and Fatura_Yazi; `lineSet` replaces the three sample lines.
inline void supply(report::ReportEngine& engine, std::shared_ptr<MemoryDataset> lineSet = lines())
{
    // Each call builds new datasets, and the default lineSet is evaluated per call, so two engines
    // supplied with the defaults do not share rows.
    engine.addDataset(header());
    engine.addDataset(std::move(lineSet));
    engine.addDataset(vat());
    engine.addDataset(definitions());
    engine.addDataset(issuer());
    // The provider returns grandTotal rather than reading the header's GENEL_TOPLAM, so
    // Fatura_Yazi follows this constant.
    engine.setVariableProvider(report::invoiceVariables([] { return grandTotal; }));
}

inline QString defaultTemplatePath()
{
    // QFINDTESTDATA resolves the path relative to the test's source or build folder and gives an
    // empty string, with a warning, when the file is absent.
    return QFINDTESTDATA("../../resources/Rapor/Fatura_Grafik.fr3");
}

} // namespace sample_invoice
