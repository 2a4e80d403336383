/*
 * Wraps one engine transaction whose handle is opened lazily. handle() starts it on demand, and
 * commit and rollback end it and drop the handle. The retaining variants start a fresh handle at
 * once. The constructor and destructor register it with its database, which calls
 * endWithDefaultAction before disconnecting.
 */
#include "data/fb/transaction.h"

#include "data/fb/api.h"
#include "data/fb/database.h"

#include <array>

namespace fb {

Transaction::Transaction(Database& database)
    : m_database(database)
{
    m_database.registerTransaction(this);
}

Transaction::~Transaction()
{
    try {
        endWithDefaultAction();
    } catch (const Error&) {
        // A commit that fails while the program ends has no one left to tell;
        // the handle is released with its holder.
    }
    m_database.unregisterTransaction(this);
}

void Transaction::start()
{
    // Starting an active transaction does nothing, so handle() can call this on every use.
    if (m_handle)
        return;
    static constexpr std::array<unsigned char, 5> parameters{isc_tpb_version3, isc_tpb_write, isc_tpb_nowait,
                                                             isc_tpb_read_committed, isc_tpb_rec_version};
    Firebird::IAttachment* attachment = m_database.attachment();
    m_handle.reset(invoke(
        [&](auto* status) { return attachment->startTransaction(status, parameters.size(), parameters.data()); }));
}

Firebird::ITransaction* Transaction::handle()
{
    start();
    return m_handle.get();
}

void Transaction::commit()
{
    if (!m_handle)
        return;
    invoke([&](auto* status) { m_handle->commit(status); });
    // Skipped if invoke throws, so a failed commit keeps the handle and isActive stays true.
    m_handle.letGo();
}

void Transaction::rollback()
{
    if (!m_handle)
        return;
    // The hook runs before the engine rollback, while the handle still exists, so its work is
    // inside the transaction being undone.
    if (m_beforeRollback)
        m_beforeRollback();
    invoke([&](auto* status) { m_handle->rollback(status); });
    m_handle.letGo();
}

void Transaction::commitRetaining()
{
    commit();
    start();
}

void Transaction::rollbackRetaining()
{
    rollback();
    start();
}

void Transaction::endWithDefaultAction()
{
    // With the connection gone, nothing is sent and the handle is left as it is.
    if (m_handle && m_database.isConnected())
        commit();
}

} // namespace fb
