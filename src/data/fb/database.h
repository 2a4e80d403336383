#pragma once

#include "data/fb/owned.h"
#include "data/fb/value.h"

#include <QHash>
#include <QString>
#include <set>

namespace Firebird {
class IAttachment;
}

namespace fb {

class Transaction;

// One connection to one database file, with dialect 3 and UTF-8 text on the wire.
class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void setFileName(const QString& fileName) { m_fileName = fileName; }
    [[nodiscard]] const QString& fileName() const { return m_fileName; }
    void setLogin(const QString& user, const QString& password);
    [[nodiscard]] const QString& user() const { return m_user; }

    void connect();
    // Ends the open transactions with their end action, then closes the connection.
    void disconnect();
    [[nodiscard]] bool isConnected() const { return bool(m_attachment); }
    // Changes with every new connection, so prepared statements know they are stale.
    [[nodiscard]] int connectionNumber() const { return m_connectionNumber; }

    // Creates the file with character set WIN1254 and the Turkish collation, and connects.
    void create();
    // Deletes the database file through the engine: a server's files are out of our reach.
    void drop();

    [[nodiscard]] Firebird::IAttachment* attachment() const;

    // The declared column defaults of a table, by column name; the text after DEFAULT.
    [[nodiscard]] const QHash<QString, QString>& columnDefaults(const QString& table);
    // Whether an active trigger of the table runs after an insert (and so may change the
    // row after the insert has handed it back).
    [[nodiscard]] bool hasAfterInsertTrigger(const QString& table);

    void registerTransaction(Transaction* t) { m_transactions.insert(t); }
    void unregisterTransaction(Transaction* t) { m_transactions.erase(t); }

private:
    void attach(bool create);

    QString m_fileName;
    QString m_user;
    QString m_password;
    Owned<Firebird::IAttachment> m_attachment;
    int m_connectionNumber = 0;
    std::set<Transaction*> m_transactions;
    QHash<QString, QHash<QString, QString>> m_defaults;
    QHash<QString, bool> m_afterInsertTriggers;
};

} // namespace fb
