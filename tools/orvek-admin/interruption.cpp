#include "interruption.h"

#include "platform/termination_signals.h"

#include <QFile>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

std::mutex g_lock;
std::vector<std::string> g_unfinished;

void removeUnfinished()
{
    for (const std::string& path : g_unfinished) {
        // The main thread may still create a file inside while the folder is emptied.
        std::error_code ignored;
        for (int attempt = 0; attempt < 3 && std::filesystem::exists(path, ignored); ++attempt)
            std::filesystem::remove_all(path, ignored);
    }
}

// Runs on a thread of its own, not in signal context: it may remove files, and it ends the
// process without running the main thread's destructors under its feet.
void watch()
{
    const int signal = platform::TerminationSignals::await();
    const std::lock_guard guard(g_lock);
    removeUnfinished();
    static const char message[] = "orvek-admin: sinyal ile durduruldu; yarım kalan dosyalar silindi.\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, message, sizeof message - 1);
    ::_exit(platform::TerminationSignals::exitStatus(signal));
}

} // namespace

void endOnTerminationSignals()
{
    platform::TerminationSignals::holdBack();
    std::thread(watch).detach();
}

UnfinishedOutput::UnfinishedOutput(const QString& path)
    : m_path(QFile::encodeName(path).toStdString())
{
    const std::lock_guard guard(g_lock);
    g_unfinished.push_back(m_path);
}

UnfinishedOutput::~UnfinishedOutput()
{
    const std::lock_guard guard(g_lock);
    g_unfinished.erase(std::find(g_unfinished.begin(), g_unfinished.end(), m_path));
}
