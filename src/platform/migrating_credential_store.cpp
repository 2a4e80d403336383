#include "platform/migrating_credential_store.h"

namespace platform {

MigratingCredentialStore::MigratingCredentialStore(CredentialStore& current, CredentialStore& earlier)
    : m_current(current)
    , m_earlier(earlier)
{
}

bool MigratingCredentialStore::write(const QString& key, const QString& secret)
{
    return m_current.write(key, secret);
}

std::optional<QString> MigratingCredentialStore::read(const QString& key)
{
    if (std::optional<QString> secret = m_current.read(key))
        return secret;
    std::optional<QString> earlier = m_earlier.read(key);
    // Left where it was when it cannot be moved, so that it is not lost.
    if (earlier && m_current.write(key, *earlier))
        m_earlier.remove(key);
    return earlier;
}

void MigratingCredentialStore::remove(const QString& key)
{
    m_current.remove(key);
    m_earlier.remove(key);
}

} // namespace platform
