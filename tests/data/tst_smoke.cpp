/*
 * A smoke test that creates a company database, posts one invoice header and one line with a
 * decimal comma and Turkish letters, and prints the computed fields.
 */
#include "data/datamodul.h"
#include "support/test_databases.h"

#include <QtTest>

class tst_smoke : public QObject {
    Q_OBJECT
private slots:
    void createsAndOpens()
    {
        TestDatabases dbs;
        const QString file = dbs.createCompany();
        TFrm_DataModule dm;
        TestDatabases::login(dm.Database);
        dm.Database.setFileName(file);
        dm.Database.connect();
        dm.Tbl_Fatura_Ust.open();
        dm.Tbl_Fatura_Alt.open();
        dm.Tbl_Fatura_Ust.insert();
        dm.Tbl_Fatura_Ust.post();
        dm.Tbl_Fatura_Alt.append();
        // The line is tied to its header by the ID the header got when it was posted.
        dm.Tbl_Fatura_Alt.fieldByName("FATURA_ID").setInteger(dm.Tbl_Fatura_Ust.fieldByName("ID").asInteger());
        // The quantity is typed with a decimal comma and the price with a dot, so both notations
        // go through setString.
        dm.Tbl_Fatura_Alt.fieldByName("MIKTAR").setString("1,5");
        dm.Tbl_Fatura_Alt.fieldByName("BIRIM_FIYAT").setString("0.07");
        dm.Tbl_Fatura_Alt.fieldByName("STOK_ADI").setString("Işık şğüöçİ");
        dm.Tbl_Fatura_Alt.post();
        // The values are only printed and nothing is compared, so the test fails only when a call
        // throws.
        qDebug() << dm.Tbl_Fatura_Alt.fieldByName("TUTAR").asString() << dm.Tbl_Fatura_Ust.fieldByName("GENEL_TOPLAM").asString()
                 << dm.Tbl_Fatura_Alt.fieldByName("STOK_ADI").asString() << dm.Tbl_Fatura_Ust.fieldByName("SAAT").asString()
                 << dm.Tbl_Fatura_Ust.fieldByName("TARIH").asString();
    }
};

QTEST_GUILESS_MAIN(tst_smoke)
#include "tst_smoke.moc"
