/*
 * Builds real database files for tests in a private temporary folder, reached either directly or
 * through the shared private server, and logs connections in with the login that fits each kind.
 */
#include "support/test_databases.h"

#include "data/fb/database.h"
#include "data/schema_setup.h"
#include "support/private_server.h"

TestDatabases::TestDatabases(ConnectionKind kind)
    : m_kind(kind)
    , m_folder(kind == ConnectionKind::Server ? PrivateServer::shared().remotePath(m_dir.path()) : m_dir.path())
{
}

QString TestDatabases::path(const QString& fileName) const
{
    return m_folder + u'/' + fileName;
}

QString TestDatabases::loginPassword() const
{
    // Only the server kind takes the private server's password; the embedded kind uses the fixed
    // one.
    return m_kind == ConnectionKind::Server ? PrivateServer::shared().password() : password();
}

void TestDatabases::logIn(fb::Database& database) const
{
    database.setLogin(user(), loginPassword());
}

void TestDatabases::login(fb::Database& database)
{
    database.setLogin(user(), password());
}

QString TestDatabases::createCompany(const QString& fileName) const
{
    fb::Database database;
    logIn(database);
    database.setFileName(path(fileName));
    data::createDatabase(database, data::companySchema());
    // Returns the full name given to the engine, so a caller can open the same file later.
    return database.fileName();
}

QString TestDatabases::createRegistry(const QString& fileName) const
{
    fb::Database database;
    logIn(database);
    database.setFileName(path(fileName));
    data::createDatabase(database, data::registrySchema());
    return database.fileName();
}
