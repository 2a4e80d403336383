#pragma once

#include <QString>
#include <QTemporaryDir>

namespace fb {
class Database;
}

// How the tests reach their database files: through the embedded engine, or through the
// tests' private server over TCP.
enum class ConnectionKind { Embedded, Server };

// Real databases made from the built-in schema in a temporary folder.
class TestDatabases {
public:
    explicit TestDatabases(ConnectionKind kind = ConnectionKind::Embedded);

    // The name the engine opens the file by: on the server kind "127.0.0.1/port:/path".
    [[nodiscard]] QString path(const QString& fileName) const;
    [[nodiscard]] const QString& folder() const { return m_folder; }
    [[nodiscard]] QString localPath(const QString& fileName) const { return m_dir.filePath(fileName); }
    [[nodiscard]] ConnectionKind kind() const { return m_kind; }
    // Creates a company or registry database file and returns its path.
    QString createCompany(const QString& fileName = QStringLiteral("DATA.FDB")) const;
    QString createRegistry(const QString& fileName = QStringLiteral("FIRMA.FDB")) const;

    // The login of this kind's files; the embedded engine takes any password.
    [[nodiscard]] QString loginPassword() const;
    void logIn(fb::Database& database) const;

    static QString user() { return QStringLiteral("SYSDBA"); }
    static QString password() { return QStringLiteral("masterkey"); }
    static void login(fb::Database& database);

private:
    ConnectionKind m_kind;
    QTemporaryDir m_dir;
    QString m_folder;
};
