/*
 * Builds a throwaway installation the program can log into. It writes settings pointing at the
 * invoice fixture's folder and creates a registry database beside that fixture, naming its company
 * and one user.
 */
#include "program_fixture.h"

#include "core/password_hash.h"
#include "core/program_settings.h"
#include "data/registry_data_module.h"
#include "data/schema_setup.h"

#include <QDir>
#include <QFileInfo>

ProgramFixture::ProgramFixture()
    : m_invoice(50)
{
    const QFileInfo companyFile(m_invoice.databasePath());
    const QString dataFolder = companyFile.absolutePath();
    // Created first, so the settings have a folder to go into.
    QDir(programFolder()).mkpath(QStringLiteral("Ayarlar"));
    core::DatabaseSettings settings(programFolder());
    settings.writeDataFolder(dataFolder);
    settings.writeDatabaseLogin(InvoiceFixture::user(), InvoiceFixture::password());

    RegistryDataModule registry;
    registry.setLogin(InvoiceFixture::user(), InvoiceFixture::password());
    registry.Database.setFileName(dataFolder + QStringLiteral("/FIRMA.FDB"));
    data::createDatabase(registry.Database, data::registrySchema());
    registry.Tbl_Firma_Tanim.open();
    registry.Tbl_Firma_Tanim.append();
    registry.Tbl_Firma_Tanim.fieldByName(QStringLiteral("FIRMA_KODU")).setString(company());
    // The company's data path is the database file name without its extension: BENCH for
    // BENCH.FDB.
    registry.Tbl_Firma_Tanim.fieldByName(QStringLiteral("DATA_YOL")).setString(companyFile.completeBaseName());
    registry.Tbl_Firma_Tanim.post();
    registry.Tbl_Kullanici.open();
    registry.Tbl_Kullanici.append();
    registry.Tbl_Kullanici.fieldByName(QStringLiteral("KULLANICI_ADI")).setString(user());
    // Stored hashed, since the login verifies the password against a hash.
    registry.Tbl_Kullanici.fieldByName(QStringLiteral("SIFRE")).setString(core::hashPassword(password()));
    registry.Tbl_Kullanici.post();
    // Committed, unlike the benchmarks' rollbacks, so the company and user are there when the
    // program opens the registry.
    registry.Transaction.commit();
}
