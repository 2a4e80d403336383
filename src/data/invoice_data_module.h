#pragma once

#include "data/fb/data_source.h"
#include "data/fb/database.h"
#include "data/fb/dataset.h"
#include "data/fb/transaction.h"

#include <QObject>

// One company's database: reference data and the sales invoices. Every window works
// on these datasets, so they all share the current records and the pending changes.
class InvoiceDataModule : public QObject {
    Q_OBJECT
public:
    explicit InvoiceDataModule(QObject* parent = nullptr);
    ~InvoiceDataModule() override;

    void setLogin(const QString& user, const QString& password) { Database.setLogin(user, password); }

    fb::Database Database;
    fb::Transaction Transaction;
    fb::Dataset Tbl_Cari_Kart;
    fb::Dataset Tbl_Stok_Kart;
    fb::Dataset Tbl_Tani;
    fb::Dataset Tbl_Tanimlar;
    fb::Dataset Tbl_Fatura_Ust;
    fb::Dataset Tbl_Fatura_Alt;
    fb::Dataset Tbl_Kdv_Toplam;
    fb::DataSource Ds_Cari_Kart;
    fb::DataSource Ds_Stok_Kart;
    fb::DataSource Ds_Tani;
    fb::DataSource Ds_Tanimlar;
    fb::DataSource Ds_Fatura_Ust;
    fb::DataSource Ds_Fatura_Alt;
    fb::DataSource Ds_Kdv_Toplam;

private:
    void giveBackInvoiceNumbers();
};

extern InvoiceDataModule* invoiceDataModule;
