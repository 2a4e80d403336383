#pragma once

#include <QString>

#include <stdexcept>

namespace report {

// Any fault of a template, its data or an export, worded for the user in Turkish.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message);

    [[nodiscard]] const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace report
