#pragma once

#include "platform/credential_store.h"

namespace platform {

// A store whose secrets were once kept under another name: a secret found only there is
// moved over the first time it is read, so a remembered login survives the rename.
class MigratingCredentialStore final : public CredentialStore {
public:
    MigratingCredentialStore(CredentialStore& current, CredentialStore& earlier);

    bool write(const QString& key, const QString& secret) override;
    [[nodiscard]] std::optional<QString> read(const QString& key) override;
    void remove(const QString& key) override;

private:
    CredentialStore& m_current;
    CredentialStore& m_earlier;
};

} // namespace platform
