/*
 * Installs itself as the message service on construction and puts back the previous service on
 * destruction.
 */
#include "support/scripted_message_service.h"

#include <QDebug>

namespace ui {

ScriptedMessageService::ScriptedMessageService()
    : m_replaced(install(this))
{
}

ScriptedMessageService::~ScriptedMessageService()
{
    install(m_replaced);
}

bool ScriptedMessageService::show(const Message& message, QWidget*)
{
    m_messages.append(message);
    // Only YesNo questions take a queued answer; every other message returns true.
    if (message.buttons != MessageButtons::YesNo)
        return true;
    if (m_answers.isEmpty()) {
        qWarning() << "No answer queued for the question" << message.text;
        return false;
    }
    return m_answers.dequeue();
}

} // namespace ui
