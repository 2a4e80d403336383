#pragma once

#include <QString>
#include <stdexcept>
#include <vector>

namespace Firebird {
class IStatus;
}

namespace fb {

// A database failure. `message()` is what the user sees: the engine's own text,
// with a Turkish explanation in front where the engine's words would mislead.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message, long code = 0, QString engineText = {});

    [[nodiscard]] const QString& message() const { return m_message; }
    [[nodiscard]] const QString& engineText() const { return m_engineText; }
    [[nodiscard]] long code() const { return m_code; }

    static Error fromStatus(Firebird::IStatus* status);

private:
    QString m_message;
    QString m_engineText;
    long m_code;
};

} // namespace fb
