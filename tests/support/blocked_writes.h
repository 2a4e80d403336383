#pragma once

#include <QFile>
#include <QProcess>
#include <QString>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

// The file system refuses to let a file grow beyond `bytes` while it lives, as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limited{bytes, m_old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_old); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
};

// The folder takes no new files while this lives: read-only for a user, immutable for
// root, whom permissions do not stop.
class ClosedFolder {
public:
    explicit ClosedFolder(QString folder)
        : m_folder(std::move(folder))
        , m_root(geteuid() == 0)
    {
        m_closed =
            m_root ? chattr(QStringLiteral("+i")) : QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner);
    }
    ~ClosedFolder()
    {
        if (m_root)
            chattr(QStringLiteral("-i"));
        else
            QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ClosedFolder(const ClosedFolder&) = delete;
    ClosedFolder& operator=(const ClosedFolder&) = delete;
    [[nodiscard]] bool isClosed() const { return m_closed; }

private:
    bool chattr(const QString& flag) const
    {
        return QProcess::execute(QStringLiteral("chattr"), {flag, m_folder}) == 0;
    }

    QString m_folder;
    bool m_root;
    bool m_closed = false;
};
