#pragma once

#include <QString>
#include <optional>

namespace platform {

// The operating system's secret store, where a remembered login password is kept
// instead of the settings file.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    // False when no secret store is reachable (a headless session, for instance).
    virtual bool write(const QString& key, const QString& secret) = 0;
    [[nodiscard]] virtual std::optional<QString> read(const QString& key) = 0;
    virtual void remove(const QString& key) = 0;

    static CredentialStore& system();
    static void setSystem(CredentialStore* replacement);
};

} // namespace platform
