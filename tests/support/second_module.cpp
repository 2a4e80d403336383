/*
 * Connects its own invoice module to the file and puts back the global module pointer it read
 * before that module was built.
 */
#include "support/second_module.h"

#include "support/test_databases.h"

SecondModule::SecondModule(const QString& file, const QString& password)
{
    if (m_first)
        invoiceDataModule = m_first;
    module.Database.setLogin(TestDatabases::user(), password);
    module.Database.setFileName(file);
    module.Database.connect();
}
