#pragma once

#include <QString>

#include <stdexcept>

namespace admin {

// A company or user that cannot be stored, with the reason in words for the user.
class AdminError : public std::runtime_error {
public:
    explicit AdminError(const QString& message);
    [[nodiscard]] const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace admin
