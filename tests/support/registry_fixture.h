#pragma once

#include "data/registry_data_module.h"
#include "support/test_databases.h"

// A company data module connected to a new registry database of its own.
class RegistryFixture {
public:
    RegistryFixture();

    [[nodiscard]] const QString& file() const { return m_file; }

    TestDatabases databases;
    RegistryDataModule module;

private:
    QString m_file;
};
