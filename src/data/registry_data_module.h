#pragma once

#include "data/fb/data_source.h"
#include "data/fb/database.h"
#include "data/fb/dataset.h"
#include "data/fb/transaction.h"

#include <QObject>

// The company registry: companies and users, shared by every company.
class RegistryDataModule : public QObject {
    Q_OBJECT
public:
    explicit RegistryDataModule(QObject* parent = nullptr);
    ~RegistryDataModule() override;

    void setLogin(const QString& user, const QString& password);
    // The login, kept for the company databases the company window creates.
    [[nodiscard]] const QString& databaseUser() const { return m_user; }
    [[nodiscard]] const QString& databasePassword() const { return m_password; }
    [[nodiscard]] static const QStringList& companyColumns();
    // Reads the row of the company logged in afresh; closed before a login.
    fb::Dataset& readLoggedInCompany();

    fb::Database Database;
    fb::Transaction Transaction;
    fb::Dataset Tbl_Firma_Tanim;
    fb::Dataset Tbl_Kullanici;
    fb::Dataset Tbl_Firmalar;
    fb::Dataset Tbl_Kullanicilar;
    // The company logged in, the current row of Tbl_Firmalar: the issuer of its invoices.
    fb::Dataset Tbl_Firma;
    fb::DataSource Ds_Firma_Tanim;
    fb::DataSource Ds_Kullanici;

private:
    QString m_user;
    QString m_password;
};

extern RegistryDataModule* registryDataModule;
