/*
 * Builds one message from the path, passed to std::runtime_error as a std::string and kept as a
 * QString for message().
 */
#include "core/file_write_error.h"

namespace core {

namespace {

QString writeErrorMessage(const QString& path)
{
    return QStringLiteral("Unable to write to %1").arg(path);
}

} // namespace

FileWriteError::FileWriteError(const QString& path)
    : std::runtime_error(writeErrorMessage(path).toStdString())
    , m_path(path)
    , m_message(writeErrorMessage(path))
{
}

} // namespace core
