#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace fb {
class Database;
class Error;
}

namespace admin {

// How the program logs in to the databases of the data folder.
struct DatabaseLogin {
    QString user;
    QString password;
};

// Points `database` at `path` with the login; connecting is left to the caller.
void logIn(fb::Database& database, const DatabaseLogin& login, const QString& path);

// Whether the engine opens the database at `path` with the login.
[[nodiscard]] bool databaseOpens(const QString& path, const DatabaseLogin& login);

// What the user must do when a server could not create a database because its folder is
// missing or closed to the server's user; nullopt for any other failure.
[[nodiscard]] std::optional<QString> serverFolderProblem(const fb::Error& error, const QString& serverPath);

// A new company database in the data folder, made from the blank one. When create()
// returns, the file is a whole company database that opens and holds the blank one's
// definitions row; until a registry row names it, discard() takes it away again.
class CompanyDatabase {
public:
    // The name is the moment's year_time form; when a file of that name is already there
    // a suffix ("_2", "_3", ...) makes it free. An existing file is never written to.
    static CompanyDatabase create(const QString& dataFolder, const DatabaseLogin& login, const QDateTime& moment);

    [[nodiscard]] const QString& name() const { return m_name; }
    [[nodiscard]] const QString& path() const { return m_path; }
    void discard() const;

private:
    CompanyDatabase(QString name, QString path, bool onServer, DatabaseLogin login);

    QString m_name;
    QString m_path;
    bool m_onServer;
    DatabaseLogin m_login;
};

} // namespace admin
