#pragma once

#include "data/fb/data_source.h"
#include "data/fb/database.h"
#include "data/fb/dataset.h"
#include "data/fb/transaction.h"

#include <QObject>

// The company registry: companies and users, shared by every company.
class TFrm_DataModule_Firma : public QObject {
    Q_OBJECT
public:
    explicit TFrm_DataModule_Firma(QObject* parent = nullptr);
    ~TFrm_DataModule_Firma() override;

    void setLogin(const QString& user, const QString& password) { IBDatabase.setLogin(user, password); }

    fb::Database IBDatabase;
    fb::Transaction IBTransaction;
    fb::Dataset Tbl_Firma_Tanim;
    fb::Dataset Tbl_Kullanici;
    fb::Dataset Tbl_Firmalar;
    fb::Dataset Tbl_Kullanicilar;
    fb::DataSource Ds_Firma_Tanim;
    fb::DataSource Ds_Kullanici;
};

extern TFrm_DataModule_Firma* Frm_DataModule_Firma;
