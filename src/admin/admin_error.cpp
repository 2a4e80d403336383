/*
 * Stores the message both as a QString and as the runtime_error's text.
 */
#include "admin/admin_error.h"

namespace admin {

AdminError::AdminError(const QString& message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{
}

} // namespace admin
