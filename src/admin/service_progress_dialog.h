#pragma once

#include "admin/backup/database_service.h"

#include <QDialog>

#include <atomic>
#include <exception>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace admin {

// Runs a backup or restore on a thread of its own while a progress bar moves and a stop
// button waits. The bar counts the tables whose data the engine has gone through; with
// no count known it only shows that work goes on.
class ServiceProgressDialog : public QDialog {
    Q_OBJECT
public:
    using Job = std::function<void(const ServiceWatch& watch)>;

    ServiceProgressDialog(const QString& title, const QString& text, int tableCount, QWidget* parent = nullptr);

    // Runs the job to its end, modally. Returns false when the user stopped it; rethrows
    // what the job threw.
    bool run(const Job& job);

signals:
    void lineRead(const QString& line);

protected:
    void reject() override;

private:
    void takeLine(const QString& line);

    QLabel* m_label;
    QProgressBar* m_bar;
    QPushButton* m_stop;
    std::atomic_bool m_stopRequested = false;
    std::exception_ptr m_failure;
    bool m_stopped = false;
};

} // namespace admin
