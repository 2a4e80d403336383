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

// A store in memory, for tests; `available` false behaves like a session without one.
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
