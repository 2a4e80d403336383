#pragma once

#include "printing/mail/smtp_client.h"

#include <QObject>
#include <QThread>

#include <atomic>
#include <memory>

namespace mail {

// One sending in a thread of its own, so that the window that started it stays live.
// Its signals arrive on the thread that owns the job.
class MailJob : public QObject {
    Q_OBJECT
public:
    explicit MailJob(QObject* parent = nullptr);
    // A sending still under way is cancelled and waited for.
    ~MailJob() override;

    void start(const MailSettings& settings, const QString& password, const QStringList& recipients,
               const QByteArray& message);
    void cancel() { m_cancelled = true; }
    [[nodiscard]] bool isRunning() const { return m_thread != nullptr; }

signals:
    void progressed(qint64 sent, qint64 total);
    void finished(const mail::SendResult& result);

private:
    void finish(const SendResult& result);

    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_cancelled = false;
};

} // namespace mail
