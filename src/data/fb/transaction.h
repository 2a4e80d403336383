#pragma once

#include "data/fb/owned.h"

#include <functional>

namespace Firebird {
class ITransaction;
}

namespace fb {

class Database;

// The one transaction of a database for the whole run: write, nowait, rec_version,
// read_committed. Ending it with "retaining" keeps it usable; when it is destroyed
// or its database disconnects, it commits.
class Transaction {
public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    [[nodiscard]] Database& database() const { return m_database; }
    [[nodiscard]] bool isActive() const { return bool(m_handle); }
    void start();
    // Starts the transaction first when it is not active.
    [[nodiscard]] Firebird::ITransaction* handle();

    void commit();
    // Runs the hook set below first, within the transaction being undone.
    void rollback();
    void setBeforeRollback(std::function<void()> hook) { m_beforeRollback = std::move(hook); }
    // A hard commit or rollback followed by a fresh start: for the datasets, which hold
    // their rows in memory, this is the same as keeping the context, and it lets the
    // engine collect old record versions while the program stays open for days.
    void commitRetaining();
    void rollbackRetaining();

    // Called by the database before it disconnects.
    void endWithDefaultAction();

private:
    Database& m_database;
    Owned<Firebird::ITransaction> m_handle;
    std::function<void()> m_beforeRollback;
};

} // namespace fb
