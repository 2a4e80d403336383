#include "platform/credential_store.h"
#include "platform/replaceable.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace platform {

namespace {

const QString kService = QStringLiteral("ORVEK Fatura 8.0.0");

// Runs a keychain job to its end; the jobs report through the event loop.
bool finish(QKeychain::Job& job)
{
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.setAutoDelete(false);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return job.error() == QKeychain::NoError;
}

class KeychainStore final : public CredentialStore {
public:
    bool write(const QString& key, const QString& secret) override
    {
        QKeychain::WritePasswordJob job(kService);
        job.setKey(key);
        job.setTextData(secret);
        return finish(job);
    }

    std::optional<QString> read(const QString& key) override
    {
        QKeychain::ReadPasswordJob job(kService);
        job.setKey(key);
        if (!finish(job))
            return std::nullopt;
        return job.textData();
    }

    void remove(const QString& key) override
    {
        QKeychain::DeletePasswordJob job(kService);
        job.setKey(key);
        finish(job);
    }
};


} // namespace

CredentialStore& CredentialStore::system()
{
    static KeychainStore store;
    return Replaceable<CredentialStore>::current(store);
}

void CredentialStore::setSystem(CredentialStore* replacement)
{
    Replaceable<CredentialStore>::replace(replacement);
}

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
    if (key == m_key)
        m_secret.reset();
}

} // namespace platform
