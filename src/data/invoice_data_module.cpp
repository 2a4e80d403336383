#include "data/invoice_data_module.h"

#include "data/fb/error.h"
#include "data/table_statements.h"

InvoiceDataModule* invoiceDataModule = nullptr;

namespace {

QStringList columns(std::initializer_list<const char*> names)
{
    QStringList list;
    for (const char* name : names)
        list << QString::fromLatin1(name);
    return list;
}

fb::DatasetSql lineStatements()
{
    fb::DatasetSql sql = data::tableStatements(
        QStringLiteral("SATIS_FATURASI_ALT"), QString(),
        columns({"ID", "TARIH", "FATURA_ID", "STOK_KART_ID", "STOK_KODU", "STOK_ADI", "MIKTAR", "BIRIM", "BIRIM_FIYAT",
                 "ISKONTO_ORANI", "KDV_ORANI", "TUTAR", "INDIRIM_TUTARI", "MATRAH", "KDV_TUTARI", "KDVLI_MATRAH"}));
    // "ID + 0": the engine sorts one invoice's few lines instead of walking the key index
    // of every line of every invoice to give them in order.
    sql.select = QStringLiteral("select * from SATIS_FATURASI_ALT\nwhere fatura_id=:id\nORDER BY ID + 0");
    sql.refresh = QStringLiteral("select * from SATIS_FATURASI_ALT\nwhere(  fatura_id=:id\n"
                                 "  ) and (  SATIS_FATURASI_ALT.ID = :OLD_ID\n  )");
    return sql;
}

} // namespace

InvoiceDataModule::InvoiceDataModule(QObject* parent)
    : QObject(parent)
    , Transaction(Database)
    , Tbl_Cari_Kart(QStringLiteral("Tbl_Cari_Kart"), Transaction, this)
    , Tbl_Stok_Kart(QStringLiteral("Tbl_Stok_Kart"), Transaction, this)
    , Tbl_Tani(QStringLiteral("Tbl_Tani"), Transaction, this)
    , Tbl_Tanimlar(QStringLiteral("Tbl_Tanimlar"), Transaction, this)
    , Tbl_Fatura_Ust(QStringLiteral("Tbl_Fatura_Ust"), Transaction, this)
    , Tbl_Fatura_Alt(QStringLiteral("Tbl_Fatura_Alt"), Transaction, this)
    , Tbl_Kdv_Toplam(QStringLiteral("Tbl_Kdv_Toplam"), Transaction, this)
    , Ds_Cari_Kart(QStringLiteral("Ds_Cari_Kart"), Tbl_Cari_Kart, this)
    , Ds_Stok_Kart(QStringLiteral("Ds_Stok_Kart"), Tbl_Stok_Kart, this)
    , Ds_Tani(QStringLiteral("Ds_Tani"), Tbl_Tani, this)
    , Ds_Tanimlar(QStringLiteral("Ds_Tanimlar"), Tbl_Tanimlar, this)
    , Ds_Fatura_Ust(QStringLiteral("Ds_Fatura_Ust"), Tbl_Fatura_Ust, this)
    , Ds_Fatura_Alt(QStringLiteral("Ds_Fatura_Alt"), Tbl_Fatura_Alt, this)
    , Ds_Kdv_Toplam(QStringLiteral("Ds_Kdv_Toplam"), Tbl_Kdv_Toplam, this)
{
    setObjectName(QStringLiteral("InvoiceDataModule"));
    Tbl_Cari_Kart.setSql(
        data::tableStatements(QStringLiteral("CARI_KART"), QStringLiteral("select * from cari_kart"),
                              columns({"ID", "CARI_KODU", "UNVANI", "OZEL_KOD", "ADRES_1", "ADRES_2", "SICIL_NO",
                                       "DOSYA_NO", "VERGI_DAIRESI", "VERGI_NO", "IL", "ILCE", "EPOSTA"})));
    Tbl_Stok_Kart.setSql(
        data::tableStatements(QStringLiteral("STOK_KARTI"), QStringLiteral("select * from stok_karti"),
                              columns({"ID", "STOK_KODU", "STOK_ADI", "KDV", "BIRIM", "BIRIM_FIYAT"})));
    Tbl_Tani.setSql(
        data::tableStatements(QStringLiteral("TANI"), QStringLiteral("select * from tani"), columns({"ID", "TANI"})));
    Tbl_Tanimlar.setSql(data::tableStatements(
        QStringLiteral("TANIMLAR"), QStringLiteral("SELECT * FROM TANIMLAR"),
        columns({"ID", "FATURA_NO", "DIP_NOT_1", "DIP_NOT_2", "GENEL_NOT", "SERI", "ISTISNA_KODU"})));
    // ETTN is never written back: the export gives it once and the database keeps it.
    Tbl_Fatura_Ust.setSql(data::tableStatements(
        QStringLiteral("SATIS_FATURASI_UST"), QStringLiteral("select * from satis_faturasi_ust"),
        columns({"ID",           "CARI_KART_ID",  "TARIH",     "EVRAK_NO",    "VADE_TARIHI",    "VADE",
                 "SEVK_TARIHI",  "SEVK_NO",       "OZEL_ALAN", "CARI_KODU",   "UNVANI",         "ADRES_1",
                 "ADRES_2",      "SICIL_NO",      "DOSYA_NO",  "ARA_TOPLAM",  "ISKONTO_TOPLAM", "KDV_TOPLAM",
                 "GENEL_TOPLAM", "OZEL_KOD",      "SERI",      "TESLIM_EDEN", "TESLIM_ALAN",    "SAAT",
                 "TANI_ADI",     "VERGI_DAIRESI", "VERGI_NO",  "IL",          "ILCE",           "EPOSTA"})));
    Tbl_Fatura_Alt.setSql(lineStatements());
    Tbl_Kdv_Toplam.setSql(
        fb::DatasetSql::readOnly(QStringLiteral("select SUM(MATRAH)as matrah,kdv_orani,SUM(KDV_TUTARI)as kdvtutar "
                                                "FROM SATIS_FATURASI_ALT\nWHERE FATURA_ID=:id \ngroup BY KDV_ORANI")));

    Tbl_Cari_Kart.setGenerator(QStringLiteral("GEN_CARI_KART_ID"));
    Tbl_Stok_Kart.setGenerator(QStringLiteral("GEN_STOK_KARTI_ID"));
    Tbl_Tani.setGenerator(QStringLiteral("GEN_TANI_ID"));
    Tbl_Tanimlar.setGenerator(QStringLiteral("GEN_TANIMLAR_ID"));
    Tbl_Fatura_Ust.setGenerator(QStringLiteral("GEN_SATIS_FATURASI_UST_ID"));
    Tbl_Fatura_Alt.setGenerator(QStringLiteral("GEN_SATIS_FATURASI_ALT_ID"));

    // A clinic issues a hundred invoices a day: the headers are read a page at a time.
    Tbl_Fatura_Ust.setPageSize(64);
    Tbl_Fatura_Alt.setMaster(&Tbl_Fatura_Ust);
    Tbl_Kdv_Toplam.setMaster(&Tbl_Fatura_Ust);
    // The header's totals are kept by the database; show them as soon as a line changes.
    Tbl_Fatura_Alt.setAfterStore([this] {
        if (Tbl_Fatura_Ust.isActive())
            Tbl_Fatura_Ust.refresh();
    });
    // The database numbers every new header; two headers never share series and number.
    Tbl_Fatura_Ust.setConstraintMessage(QStringLiteral("SATIS_FATURASI_UST_SERI_NO"),
                                        QStringLiteral("Bu seri ve numara ile kayıtlı başka bir fatura var."));
    Transaction.setBeforeRollback([this] { giveBackInvoiceNumbers(); });
    invoiceDataModule = this;
}

// Undoing new invoices hands their numbers back where no one has drawn one since, so that
// "Fatura Ekle", "Vazgeç", "Fatura Ekle" gives the same number again. A number that cannot
// be handed back is only a gap, so a failure here must not keep the undo from running.
void InvoiceDataModule::giveBackInvoiceNumbers()
{
    try {
        fb::Statement(Database, Transaction, QStringLiteral("EXECUTE PROCEDURE GIVE_BACK_INVOICE_NUMBERS")).execute({});
    } catch (const fb::Error&) {
    }
}

InvoiceDataModule::~InvoiceDataModule()
{
    if (invoiceDataModule == this)
        invoiceDataModule = nullptr;
}
