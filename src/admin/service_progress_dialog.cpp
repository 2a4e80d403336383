/*
 * Runs a job on a worker thread behind a modal dialog. The job's output lines reach the GUI thread
 * through the queued lineRead signal and move the bar. A stop request is an atomic flag that the
 * job polls, and the thread's end closes the dialog.
 */
#include "admin/service_progress_dialog.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace admin {

ServiceProgressDialog::ServiceProgressDialog(const QString& title, const QString& text, int tableCount, QWidget* parent)
    : QDialog(parent)
    , m_label(new QLabel(text, this))
    , m_bar(new QProgressBar(this))
    , m_stop(new QPushButton(QStringLiteral("Durdur"), this))
{
    setWindowTitle(title);
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    m_label->setObjectName(QStringLiteral("progressLabel"));
    m_bar->setObjectName(QStringLiteral("progressBar"));
    m_stop->setObjectName(QStringLiteral("stopButton"));
    // A count of 0 gives the range 0..0, which QProgressBar shows as busy.
    m_bar->setRange(0, tableCount);
    m_bar->setValue(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_bar);
    layout->addWidget(m_stop, 0, Qt::AlignRight);
    setMinimumWidth(420);
    connect(m_stop, &QPushButton::clicked, this, &ServiceProgressDialog::reject);
    connect(this, &ServiceProgressDialog::lineRead, this, &ServiceProgressDialog::takeLine, Qt::QueuedConnection);
}

bool ServiceProgressDialog::run(const Job& job)
{
    const ServiceWatch watch{[this](const QString& line) { emit lineRead(line); },
                             [this] { return m_stopRequested.load(); }};
    // Any exception is kept for the caller's thread. ServiceStopped only marks the run as stopped.
    QThread* worker = QThread::create([this, job, watch] {
        try {
            job(watch);
        } catch (const ServiceStopped&) {
            m_stopped = true;
        } catch (...) {
            m_failure = std::current_exception();
        }
    });
    // finished reaches this dialog through the event loop, so accept lands inside exec even when
    // the job ends at once.
    connect(worker, &QThread::finished, this, &QDialog::accept);
    worker->start();
    exec();
    worker->wait();
    delete worker;
    if (m_failure)
        std::rethrow_exception(m_failure);
    return !m_stopped;
}

// Escape and the stop button ask the job to stop; the dialog closes once it has.
void ServiceProgressDialog::reject()
{
    m_stopRequested = true;
    m_stop->setEnabled(false);
    m_label->setText(QStringLiteral("Durduruluyor..."));
}

void ServiceProgressDialog::takeLine(const QString& line)
{
    // Each matching line moves the bar one step, capped at the maximum: with range 0..3, four such
    // lines leave it at 3.
    if (line.contains(QLatin1String("data for table")) && m_bar->maximum() > 0)
        m_bar->setValue(qMin(m_bar->value() + 1, m_bar->maximum()));
}

} // namespace admin
