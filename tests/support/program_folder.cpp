/*
 * Builds a program folder for a test. It holds a registry and a company database in the test
 * databases' folder, and Ayarlar settings that point the program at that folder with the test
 * login. addCompany and addUser insert registry rows through a separate connection and commit
 * them, so a later connection sees them.
 */
#include "support/program_folder.h"

#include "core/program_settings.h"
#include "support/second_connection.h"

#include <QDir>

namespace {

QString literal(const QString& text)
{
    if (text.isNull())
        return QStringLiteral("NULL");
    // Single quotes are doubled inside the SQL literal, so it's becomes 'it''s'.
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

} // namespace

ProgramFolder::ProgramFolder(ConnectionKind kind)
    : m_databases(kind)
    , m_registryFile(m_databases.createRegistry())
    , m_companyFile(m_databases.createCompany(companyDataYol() + QStringLiteral(".FDB")))
{
    // The settings live under Ayarlar, so that folder must exist before they are written.
    QDir(path()).mkpath(QStringLiteral("Ayarlar"));
    core::DatabaseSettings settings(path());
    settings.writeDataFolder(m_databases.folder());
    settings.writeDatabaseLogin(TestDatabases::user(), m_databases.loginPassword());
}

void ProgramFolder::addCompany(const QString& code, const QString& dataYol)
{
    SecondConnection registry(m_registryFile, m_databases.loginPassword());
    registry.execute(QStringLiteral("INSERT INTO FIRMA_TANIM (FIRMA_KODU, DATA_YOL) VALUES (%1, %2)")
                         .arg(literal(code), literal(dataYol)));
    registry.commit();
}

void ProgramFolder::addUser(const QString& name, const QString& storedPassword)
{
    SecondConnection registry(m_registryFile, m_databases.loginPassword());
    registry.execute(QStringLiteral("INSERT INTO KULLANICI (KULLANICI_ADI, SIFRE) VALUES (%1, %2)")
                         .arg(literal(name), literal(storedPassword)));
    registry.commit();
}
