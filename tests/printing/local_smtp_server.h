#pragma once

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// A local port that takes connections and never says a word: a server that hangs.
// Closed, it gives a port nobody listens on.
class SilentListener {
public:
    SilentListener()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) == 0
            && ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0
            && ::listen(m_socket, 4) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~SilentListener() { ::close(m_socket); }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    [[nodiscard]] quint16 port() const { return m_port; }

private:
    int m_socket = -1;
    quint16 m_port = 0;
};

// A real SMTP server (aiosmtpd, tests/fixtures/smtp_server.py) on a free local port. With a
// user and password it takes mail only after that login. What it received is read back
// by Python's own e-mail parser, one JSON object per message.
class LocalSmtpServer {
public:
    explicit LocalSmtpServer(const QStringList& login = {})
    {
        m_port = freePort();
        // The system's Python carries python3-aiosmtpd; another one first in PATH may not.
        QString python = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
        if (python.isEmpty())
            python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(python,
                        QStringList{QStringLiteral(ORVEK_FIXTURES_DIR "/smtp_server.py"), QString::number(m_port),
                                    m_received.path()}
                            + login);
        while (!m_ready && m_process.waitForReadyRead(30000))
            m_ready = m_process.readAll().contains("READY");
        if (!m_ready)
            qWarning("the SMTP server did not start (scripts/install-deps.sh installs python3-aiosmtpd)");
    }

    ~LocalSmtpServer()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
    }

    [[nodiscard]] bool isReady() const { return m_ready; }
    [[nodiscard]] quint16 port() const { return m_port; }

    [[nodiscard]] QList<QJsonObject> received() const
    {
        QList<QJsonObject> messages;
        QDir folder(m_received.path());
        for (const QString& name : folder.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                messages << QJsonDocument::fromJson(file.readAll()).object();
        }
        return messages;
    }

    // A port nobody listens on, as far as anyone can tell.
    static quint16 freePort() { return SilentListener().port(); }

private:
    QTemporaryDir m_received;
    QProcess m_process;
    quint16 m_port = 0;
    bool m_ready = false;
};
