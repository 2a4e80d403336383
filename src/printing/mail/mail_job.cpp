/*
 * Runs one sendMessage call on a QThread of its own and brings its progress and result back to the
 * job's thread through queued calls. finish waits for and drops the thread before emitting
 * finished, so isRunning is false and start may be called again by the time listeners see the
 * result.
 */
#include "printing/mail/mail_job.h"

namespace mail {

MailJob::MailJob(QObject* parent)
    : QObject(parent)
{
}

MailJob::~MailJob()
{
    m_cancelled = true;
    if (m_thread)
        m_thread->wait();
}

void MailJob::start(const MailSettings& settings, const QString& password, const QStringList& recipients,
                    const QByteArray& message)
{
    if (m_thread)
        return;
    m_cancelled = false;
    m_thread.reset(QThread::create([this, settings, password, recipients, message] {
        const SendResult result =
            sendMessage(settings, password, recipients, message, [this](qint64 sent, qint64 total) {
                QMetaObject::invokeMethod(
                    this, [this, sent, total] { emit progressed(sent, total); }, Qt::QueuedConnection);
                // Returning false asks sendMessage to stop; cancel and the destructor set this
                // flag.
                return !m_cancelled;
            });
        QMetaObject::invokeMethod(
            this, [this, result] { finish(result); }, Qt::QueuedConnection);
    }));
    m_thread->start();
}

void MailJob::finish(const SendResult& result)
{
    m_thread->wait();
    m_thread.reset();
    emit finished(result);
}

} // namespace mail
