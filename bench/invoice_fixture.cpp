/*
 * Creates a company database and stores one invoice with `lines` lines through the program's
 * InvoiceDataModule, committing once at the end.
 */
#include "invoice_fixture.h"

#include "data/invoice_data_module.h"
#include "data/schema_setup.h"

InvoiceFixture::InvoiceFixture(int lines)
{
    {
        fb::Database database;
        database.setLogin(user(), password());
        database.setFileName(databasePath());
        data::createDatabase(database, data::companySchema());
    }
    InvoiceDataModule module;
    module.setLogin(user(), password());
    module.Database.setFileName(databasePath());
    module.Database.connect();
    module.Tbl_Fatura_Ust.open();
    module.Tbl_Fatura_Alt.open();
    module.Tbl_Fatura_Ust.insert();
    // The header is posted empty first so that its ID exists to be set as every line's FATURA_ID.
    module.Tbl_Fatura_Ust.post();
    const fb::Value header = module.Tbl_Fatura_Ust.fieldByName("ID").value();
    for (int i = 0; i < lines; ++i) {
        module.Tbl_Fatura_Alt.append();
        module.Tbl_Fatura_Alt.fieldByName("FATURA_ID").setValue(header);
        module.Tbl_Fatura_Alt.fieldByName("STOK_KODU")
            .setString(QStringLiteral("520.%1").arg(i, 3, 10, QLatin1Char('0')));
        module.Tbl_Fatura_Alt.fieldByName("STOK_ADI").setString(QStringLiteral("Fizik tedavi seansı %1").arg(i));
        // Quantities cycle 1, 2, 3, and the rate alternates: 20 for even i and 10 for odd i.
        module.Tbl_Fatura_Alt.fieldByName("MIKTAR").setInteger(1 + i % 3);
        module.Tbl_Fatura_Alt.fieldByName("BIRIM_FIYAT").setString(QStringLiteral("187.5"));
        module.Tbl_Fatura_Alt.fieldByName("KDV_ORANI").setInteger(i % 2 ? 10 : 20);
        module.Tbl_Fatura_Alt.post();
    }
    module.Transaction.commit();
}
