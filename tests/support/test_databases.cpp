#include "support/test_databases.h"

#include "data/fb/database.h"
#include "data/schema_setup.h"

TestDatabases::TestDatabases()
    : m_folder(m_dir.path())
{
}

void TestDatabases::login(fb::Database& database)
{
    database.setLogin(user(), password());
}

QString TestDatabases::createCompany(const QString& fileName) const
{
    fb::Database database;
    login(database);
    database.setFileName(path(fileName));
    data::createDatabase(database, data::companySchema());
    return database.fileName();
}

QString TestDatabases::createRegistry(const QString& fileName) const
{
    fb::Database database;
    login(database);
    database.setFileName(path(fileName));
    data::createDatabase(database, data::registrySchema());
    return database.fileName();
}
