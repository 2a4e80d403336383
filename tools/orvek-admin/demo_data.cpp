/*
 * Fills a company database through the invoice data module. It opens the datasets, appends fixed
 * customer, service item and diagnosis rows, fills the definitions row, then adds one invoice
 * whose lines come from the service items, and commits. The invoice step reads the rows added
 * before it, so the call order in addDemoData matters.
 */
#include "demo_data.h"

#include "data/invoice_data_module.h"

namespace {

// fields and values pair up by index, so values must be at least as long as fields. Every value is
// set as a string, numbers included.
void addRow(fb::Dataset& dataset, const QStringList& fields, const QStringList& values)
{
    dataset.append();
    for (qsizetype i = 0; i < fields.size(); ++i)
        dataset.fieldByName(fields[i]).setString(values[i]);
    dataset.post();
}

void addCustomers(fb::Dataset& customers)
{
    const QStringList fields{"CARI_KODU", "UNVANI", "ADRES_1", "ADRES_2", "SICIL_NO", "DOSYA_NO"};
    addRow(customers, fields, {"C001", "Ayşe Yılmaz", "Atatürk Cad. No: 12", "Çankaya / ANKARA", "10234", "2026/118"});
    addRow(customers, fields, {"C002", "Mehmet Öztürk", "İnönü Sok. 4/7", "Karşıyaka / İZMİR", "20871", "2026/119"});
    addRow(customers, fields, {"C003", "Sosyal Güvenlik Kurumu", "Ziya Bey Cad. No: 6", "Balgat / ANKARA", "", ""});
}

void addServiceItems(fb::Dataset& items)
{
    const QStringList fields{"STOK_KODU", "STOK_ADI", "KDV", "BIRIM", "BIRIM_FIYAT"};
    addRow(items, fields, {"520.030", "Fizik tedavi seansı", "10", "Seans", "187.5000"});
    addRow(items, fields, {"520.040", "Ultrason tedavisi", "10", "Seans", "42.2500"});
    addRow(items, fields, {"704.230", "Hemodiyaliz", "10", "Seans", "1325.0000"});
    addRow(items, fields, {"530.010", "Muayene", "20", "Adet", "350.0000"});
}

void addDiagnoses(fb::Dataset& diagnoses)
{
    for (const char* text : {"M54.5 Bel ağrısı", "M17.1 Gonartroz, primer, diğer",
                             "N18.5 Kronik böbrek hastalığı, evre 5", "S83.5 Diz çapraz bağ burkulması ve gerilmesi"})
        addRow(diagnoses, {"TANI"}, {QString::fromUtf8(text)});
}

void addDefinitions(fb::Dataset& definitions)
{
    // Updates the current definitions row rather than appending a new one.
    definitions.edit();
    definitions.fieldByName("SERI").setString(QStringLiteral("A"));
    definitions.fieldByName("DIP_NOT_1").setString(QStringLiteral("Bu fatura sağlık hizmeti bedelidir."));
    definitions.fieldByName("DIP_NOT_2").setString(QStringLiteral("Ödemeler banka hesabımıza yapılabilir."));
    definitions.post();
}

void addInvoice(InvoiceDataModule& module)
{
    module.Tbl_Fatura_Ust.insert();
    module.Tbl_Fatura_Ust.post(); // numbered by the database, which raises the counter
    // Reloads the definitions so that the dataset sees the counter the database changed.
    module.Tbl_Tanimlar.fullRefresh();

    module.Tbl_Fatura_Ust.edit();
    // The invoice goes to the first customer in the dataset's order.
    module.Tbl_Cari_Kart.first();
    module.Tbl_Fatura_Ust.fieldByName("CARI_KART_ID").setValue(module.Tbl_Cari_Kart.fieldByName("ID").value());
    module.Tbl_Fatura_Ust.fieldByName("TANI_ADI").setString(QStringLiteral("M54.5 Bel ağrısı"));
    module.Tbl_Fatura_Ust.post();
    // The header's ID, known once it is posted, links every line below to this invoice.
    const fb::Value header = module.Tbl_Fatura_Ust.fieldByName("ID").value();
    // Adds one line for each row of the item dataset; that is four lines when only the items added
    // above are present.
    for (module.Tbl_Stok_Kart.first(); !module.Tbl_Stok_Kart.eof(); module.Tbl_Stok_Kart.next()) {
        module.Tbl_Fatura_Alt.append();
        module.Tbl_Fatura_Alt.fieldByName("FATURA_ID").setValue(header);
        module.Tbl_Fatura_Alt.fieldByName("STOK_KART_ID").setValue(module.Tbl_Stok_Kart.fieldByName("ID").value());
        module.Tbl_Fatura_Alt.post();
    }
}

} // namespace

void addDemoData(InvoiceDataModule& module)
{
    for (fb::Dataset* dataset : {&module.Tbl_Cari_Kart, &module.Tbl_Stok_Kart, &module.Tbl_Tani, &module.Tbl_Tanimlar,
                                 &module.Tbl_Fatura_Ust, &module.Tbl_Fatura_Alt})
        dataset->open();
    addCustomers(module.Tbl_Cari_Kart);
    addServiceItems(module.Tbl_Stok_Kart);
    addDiagnoses(module.Tbl_Tani);
    addDefinitions(module.Tbl_Tanimlar);
    addInvoice(module);
    // All demo rows are committed together at the end.
    module.Transaction.commitRetaining();
}
