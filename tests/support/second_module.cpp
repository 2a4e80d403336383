#include "support/second_module.h"

#include "support/test_databases.h"

SecondModule::SecondModule(const QString& file)
{
    if (m_first)
        invoiceDataModule = m_first;
    TestDatabases::login(module.Database);
    module.Database.setFileName(file);
    module.Database.connect();
}
