/*
 * Times changing one invoice line's quantity through the data layer and through the raw line
 * store, each on fresh invoice databases. Both are reported, with the ratio of their medians.
 */
#include "line_store_cycle.h"

#include "invoice_fixture.h"
#include "raw_line_store.h"
#include "timing.h"

#include "data/invoice_data_module.h"

Timing lineStoreCycleThroughDataLayer(const QString& databasePath, const QString& password, int rounds)
{
    InvoiceDataModule module;
    module.setLogin(InvoiceFixture::user(), password);
    module.Database.setFileName(databasePath);
    module.Database.connect();
    module.Tbl_Fatura_Ust.open();
    module.Tbl_Fatura_Alt.open();
    module.Tbl_Kdv_Toplam.open();
    // A line from the middle of the 50.
    module.Tbl_Fatura_Alt.moveTo(25);
    int quantity = 1;
    const Timing timing = Timing::measure(rounds, [&] {
        module.Tbl_Fatura_Alt.edit();
        // The values cycle 2 through 7, then 1: quantity 1 gives 2, 6 gives 7 and 7 gives 1, so
        // every post changes the value.
        module.Tbl_Fatura_Alt.fieldByName("MIKTAR").setInteger(quantity++ % 7 + 1);
        module.Tbl_Fatura_Alt.post();
        // Closing and reopening re-runs the VAT breakdown query.
        module.Tbl_Kdv_Toplam.close();
        module.Tbl_Kdv_Toplam.open();
    });
    // Nothing from the rounds stays in the database.
    module.Transaction.rollback();
    return timing;
}

QJsonObject benchLineStoreCycle(int rounds)
{
    // Each run on a database of its own, so neither inherits the other's record versions;
    // runs alternate, and the timings of the three runs of each are pooled.
    constexpr int kRuns = 3;
    Timing layer;
    Timing raw;
    for (int run = 0; run < kRuns; ++run) {
        const InvoiceFixture fixture(50);
        layer.add(lineStoreCycleThroughDataLayer(fixture.databasePath(), InvoiceFixture::password(), rounds));
        raw.add(rawLineStoreCycle(InvoiceFixture(50), rounds));
    }
    return {{"line_store_cycle", layer.toJson()},
            {"line_store_cycle_raw", raw.toJson()},
            {"line_store_cycle_ratio", layer.percentile(0.5) / raw.percentile(0.5)}};
}
