#pragma once

#include "data/invoice_data_module.h"
#include "support/test_databases.h"

// A second copy of the program on the same company database: a data module of its own,
// with its own connection and transaction. The program's windows keep using the first.
class SecondModule {
    InvoiceDataModule* m_first = invoiceDataModule;

public:
    explicit SecondModule(const QString& file, const QString& password = TestDatabases::password());

    InvoiceDataModule module;
};
