/*
 * Keeps the QString message beside the UTF-8 copy that what() returns.
 */
#include "printing/report_error.h"

namespace report {

ReportError::ReportError(const QString& message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{
}

} // namespace report
