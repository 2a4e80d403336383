#pragma once

#include <QString>

#include <stdexcept>

namespace core {

// Raised when the file system refuses to write a settings file.
class FileWriteError : public std::runtime_error {
public:
    explicit FileWriteError(const QString& path);

    [[nodiscard]] const QString& path() const { return m_path; }
    [[nodiscard]] const QString& message() const { return m_message; }

private:
    QString m_path;
    QString m_message;
};

} // namespace core
