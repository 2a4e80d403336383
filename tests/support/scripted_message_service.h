#pragma once

#include "ui/message_service.h"

#include <QList>
#include <QQueue>

namespace ui {

// Stands in for the dialogs while it lives: records every message and answers
// questions from a queue, so no modal box ever opens.
class ScriptedMessageService : public MessageService {
public:
    ScriptedMessageService();
    ~ScriptedMessageService() override;
    ScriptedMessageService(const ScriptedMessageService&) = delete;
    ScriptedMessageService& operator=(const ScriptedMessageService&) = delete;

    // Queues the answer to the next question: true for Yes.
    void answer(bool yes) { m_answers.enqueue(yes); }
    [[nodiscard]] qsizetype pendingAnswers() const { return m_answers.size(); }
    [[nodiscard]] const QList<Message>& messages() const { return m_messages; }
    void clear() { m_messages.clear(); }

protected:
    // A question with no answer queued is answered No, with a warning in the test log.
    bool show(const Message& message, QWidget* parent) override;

private:
    MessageService* m_replaced;
    QList<Message> m_messages;
    QQueue<bool> m_answers;
};

} // namespace ui
