#include "platform/credential_store.h"
#include "platform/migrating_credential_store.h"
#include "platform/replaceable.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace platform {

namespace {

// The service name carries no version, so that every later version finds the secrets;
// the first version kept them under its versioned name.
const QString kService = QStringLiteral("ORVEK Fatura");
const QString kFirstVersionService = QStringLiteral("ORVEK Fatura 8.0.0");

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
    explicit KeychainStore(const QString& service)
        : m_service(service)
    {
    }

    bool write(const QString& key, const QString& secret) override
    {
        QKeychain::WritePasswordJob job(m_service);
        job.setKey(key);
        job.setTextData(secret);
        return finish(job);
    }

    std::optional<QString> read(const QString& key) override
    {
        QKeychain::ReadPasswordJob job(m_service);
        job.setKey(key);
        if (!finish(job))
            return std::nullopt;
        return job.textData();
    }

    void remove(const QString& key) override
    {
        QKeychain::DeletePasswordJob job(m_service);
        job.setKey(key);
        finish(job);
    }

private:
    QString m_service;
};

} // namespace

CredentialStore& CredentialStore::system()
{
    static KeychainStore current(kService);
    static KeychainStore firstVersion(kFirstVersionService);
    static MigratingCredentialStore store(current, firstVersion);
    return Replaceable<CredentialStore>::current(store);
}

void CredentialStore::setSystem(CredentialStore* replacement)
{
    Replaceable<CredentialStore>::replace(replacement);
}

} // namespace platform
