#pragma once

#include "data/invoice_data_module.h"

// A second copy of the program on the same company database: a data module of its own,
// with its own connection and transaction. The program's windows keep using the first.
class SecondModule {
    InvoiceDataModule* m_first = invoiceDataModule;

public:
    explicit SecondModule(const QString& file);

    InvoiceDataModule module;
};
