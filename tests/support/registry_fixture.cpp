#include "support/registry_fixture.h"

RegistryFixture::RegistryFixture()
    : m_file(databases.createRegistry())
{
    TestDatabases::login(module.IBDatabase);
    module.IBDatabase.setFileName(m_file);
    module.IBDatabase.connect();
}
