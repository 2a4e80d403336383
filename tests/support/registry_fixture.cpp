/*
 * Connects its registry module to a registry database created for this fixture alone.
 */
#include "support/registry_fixture.h"

RegistryFixture::RegistryFixture()
    : m_file(databases.createRegistry())
{
    TestDatabases::login(module.Database);
    module.Database.setFileName(m_file);
    module.Database.connect();
}
