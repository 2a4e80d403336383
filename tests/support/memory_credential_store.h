#pragma once

#include "platform/credential_store.h"

namespace platform {

// A store in memory; `available` false behaves like a session without a secret store.
class MemoryCredentialStore final : public CredentialStore {
public:
    bool available = true;
    bool write(const QString& key, const QString& secret) override;
    [[nodiscard]] std::optional<QString> read(const QString& key) override;
    void remove(const QString& key) override;

private:
    std::optional<QString> m_secret;
    QString m_key;
};

} // namespace platform
