#pragma once

#include "data/invoice_data_module.h"
#include "support/test_databases.h"

// A company data module connected to a new company database of its own.
class CompanyFixture {
public:
    explicit CompanyFixture(ConnectionKind kind = ConnectionKind::Embedded);

    [[nodiscard]] const QString& file() const { return m_file; }

    // Stores a new invoice header at the end and returns its key; the lines dataset is
    // left open on it.
    qint64 addHeader(const QString& name = {});
    // Stores a new line of the given header; inputs are typed as text, empty for none.
    qint64 addLine(qint64 headerId, const QString& quantity, const QString& price, const QString& discountRate = {},
                   const QString& vatRate = {}, const QString& itemCode = {});

    TestDatabases databases;
    InvoiceDataModule module;

private:
    QString m_file;
};
