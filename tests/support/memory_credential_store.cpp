/*
 * Keeps one key and its secret; a write replaces both, and reads and writes fail while available
 * is false.
 */
#include "support/memory_credential_store.h"

namespace platform {

bool MemoryCredentialStore::write(const QString& key, const QString& secret)
{
    if (!available)
        return false;
    m_key = key;
    m_secret = secret;
    return true;
}

std::optional<QString> MemoryCredentialStore::read(const QString& key)
{
    if (!available || key != m_key)
        return std::nullopt;
    return m_secret;
}

void MemoryCredentialStore::remove(const QString& key)
{
    // The key is kept, so reading it returns nullopt until it is written again.
    if (key == m_key)
        m_secret.reset();
}

} // namespace platform
