#pragma once

#include "invoice_fixture.h"

#include <QTemporaryDir>

// A program folder with its settings file, a registry with one company and one user,
// and that company's database holding a 50-line invoice.
class ProgramFixture {
public:
    ProgramFixture();

    [[nodiscard]] QString programFolder() const { return m_programDir.path(); }
    static QString company() { return QStringLiteral("BENCH"); }
    static QString user() { return QStringLiteral("bench"); }
    static QString password() { return QStringLiteral("bench-password"); }

private:
    InvoiceFixture m_invoice;
    QTemporaryDir m_programDir;
};
