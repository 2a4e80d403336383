/*
 * Sets up the registry database's company and user datasets, all on one shared transaction, and
 * publishes the instance through a global pointer. Editable datasets get table statements and an
 * ID generator. Tbl_Firmalar and Tbl_Kullanicilar read the same tables read-only, and Tbl_Firma is
 * a read-only detail of Tbl_Firmalar's current row. The login passed to setLogin is kept alongside
 * the database's own.
 */
#include "data/registry_data_module.h"

#include "data/table_statements.h"

// Null until a module is constructed; the destructor resets it only when it still points at that
// module.
RegistryDataModule* registryDataModule = nullptr;

namespace {

// Every column the company insert statement names, in that order; companyColumns hands the same
// list out.
const QStringList kCompanyColumns{QStringLiteral("ID"),
                                  QStringLiteral("FIRMA_KODU"),
                                  QStringLiteral("UNVANI"),
                                  QStringLiteral("ADRES_1"),
                                  QStringLiteral("ADRES_2"),
                                  QStringLiteral("POSTA_KODU"),
                                  QStringLiteral("ILCE"),
                                  QStringLiteral("IL"),
                                  QStringLiteral("TELEFON_1"),
                                  QStringLiteral("TELEFON_2"),
                                  QStringLiteral("FAKS"),
                                  QStringLiteral("GSM"),
                                  QStringLiteral("VERGI_DAIRESI"),
                                  QStringLiteral("VERGI_NO"),
                                  QStringLiteral("WEB_ADRESI"),
                                  QStringLiteral("EMAIL_ADRESI"),
                                  QStringLiteral("OZEL_ALAN_1"),
                                  QStringLiteral("OZEL_ALAN_2"),
                                  QStringLiteral("OZEL_ALAN_3"),
                                  QStringLiteral("OZEL_ALAN_4"),
                                  QStringLiteral("DATA_YOL"),
                                  QStringLiteral("NOTLAR")};

// The columns the user insert statement names, in this order.
const QStringList kUserColumns{QStringLiteral("ID"),     QStringLiteral("KULLANICI_ADI"), QStringLiteral("SIFRE"),
                               QStringLiteral("EKLE"),   QStringLiteral("SIL"),           QStringLiteral("DEGISTIR"),
                               QStringLiteral("INCELE"), QStringLiteral("YONETICI")};

} // namespace

// Members initialize in declaration order, so Database exists before Transaction takes it, and
// Transaction before the datasets take it.
RegistryDataModule::RegistryDataModule(QObject* parent)
    : QObject(parent)
    , Transaction(Database)
    , Tbl_Firma_Tanim(QStringLiteral("Tbl_Firma_Tanim"), Transaction, this)
    , Tbl_Kullanici(QStringLiteral("Tbl_Kullanici"), Transaction, this)
    , Tbl_Firmalar(QStringLiteral("Tbl_Firmalar"), Transaction, this)
    , Tbl_Kullanicilar(QStringLiteral("Tbl_Kullanicilar"), Transaction, this)
    , Tbl_Firma(QStringLiteral("Tbl_Firma"), Transaction, this)
    , Ds_Firma_Tanim(QStringLiteral("Ds_Firma_Tanim"), Tbl_Firma_Tanim, this)
    , Ds_Kullanici(QStringLiteral("Ds_Kullanici"), Tbl_Kullanici, this)
{
    setObjectName(QStringLiteral("RegistryDataModule"));
    const QString companies = QStringLiteral("SELECT * FROM FIRMA_TANIM");
    const QString users = QStringLiteral("select * from kullanici");
    Tbl_Firma_Tanim.setSql(data::tableStatements(QStringLiteral("FIRMA_TANIM"), companies, kCompanyColumns));
    Tbl_Kullanici.setSql(data::tableStatements(QStringLiteral("KULLANICI"), users, kUserColumns));
    Tbl_Firmalar.setSql(fb::DatasetSql::readOnly(companies));
    Tbl_Kullanicilar.setSql(fb::DatasetSql::readOnly(users));
    // Reads at most one company; its :ID comes from the master set on the next line, the current
    // row of Tbl_Firmalar.
    Tbl_Firma.setSql(fb::DatasetSql::readOnly(QStringLiteral("SELECT * FROM FIRMA_TANIM WHERE ID = :ID")));
    Tbl_Firma.setMaster(&Tbl_Firmalar);
    Tbl_Firma_Tanim.setGenerator(QStringLiteral("GEN_FIRMA_TANIM_ID"));
    Tbl_Kullanici.setGenerator(QStringLiteral("GEN_FIRMA_TANIM_ID"));
    registryDataModule = this;
}

const QStringList& RegistryDataModule::companyColumns()
{
    return kCompanyColumns;
}

fb::Dataset& RegistryDataModule::readLoggedInCompany()
{
    // Closing first makes the following open run the query again, so the row is read afresh rather
    // than kept from before.
    Tbl_Firma.close();
    // A closed master, or one with no current row (currentRow below 0), leaves Tbl_Firma closed.
    if (Tbl_Firmalar.isActive() && Tbl_Firmalar.currentRow() >= 0)
        Tbl_Firma.open();
    return Tbl_Firma;
}

void RegistryDataModule::setLogin(const QString& user, const QString& password)
{
    // Kept here so databaseUser and databasePassword can hand the same login on.
    m_user = user;
    m_password = password;
    Database.setLogin(user, password);
}

RegistryDataModule::~RegistryDataModule()
{
    // The identity check keeps the global pointing at a newer module if an older one is destroyed
    // after being replaced.
    if (registryDataModule == this)
        registryDataModule = nullptr;
}
