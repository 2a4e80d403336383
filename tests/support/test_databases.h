#pragma once

#include <QString>
#include <QTemporaryDir>

namespace fb {
class Database;
}

// Real embedded databases made from the built-in schema in a temporary folder.
class TestDatabases {
public:
    TestDatabases();

    [[nodiscard]] QString path(const QString& fileName) const { return m_dir.filePath(fileName); }
    [[nodiscard]] const QString& folder() const { return m_folder; }
    // Creates a company or registry database file and returns its path.
    QString createCompany(const QString& fileName = QStringLiteral("DATA.FDB")) const;
    QString createRegistry(const QString& fileName = QStringLiteral("FIRMA.FDB")) const;

    static QString user() { return QStringLiteral("SYSDBA"); }
    static QString password() { return QStringLiteral("masterkey"); }
    static void login(fb::Database& database);

private:
    QTemporaryDir m_dir;
    QString m_folder;
};
