#pragma once

#include <QString>
#include <QTemporaryDir>

// A company database in a temporary folder holding one invoice of `lines` lines.
class InvoiceFixture {
public:
    explicit InvoiceFixture(int lines);

    [[nodiscard]] QString databasePath() const { return m_dir.filePath(QStringLiteral("BENCH.FDB")); }
    [[nodiscard]] static QString user() { return QStringLiteral("SYSDBA"); }
    [[nodiscard]] static QString password() { return QStringLiteral("masterkey"); }

private:
    QTemporaryDir m_dir;
};
