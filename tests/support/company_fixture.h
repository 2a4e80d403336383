#pragma once

#include "data/invoice_data_module.h"
#include "support/test_databases.h"

// A company data module connected to a new company database of its own.
class CompanyFixture {
public:
    CompanyFixture();

    [[nodiscard]] const QString& file() const { return m_file; }

    // Stores a new invoice header and returns its key.
    qint64 addHeader();
    // Stores a new line of the given header; inputs are typed as text, empty for none.
    qint64 addLine(qint64 headerId, const QString& quantity, const QString& price,
                   const QString& discountRate = {}, const QString& vatRate = {});

    TestDatabases databases;
    InvoiceDataModule module;

private:
    QString m_file;
};
