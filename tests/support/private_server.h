#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A Firebird server of the tests' own, run as a child process: its own configuration,
// lock folder and security database in a temporary folder, a free port on 127.0.0.1 and
// a SYSDBA password it makes up. Nothing of the machine's own server is used or needed.
class PrivateServer {
public:
    // The one server of this test process, started on first use and stopped when the
    // application ends.
    static PrivateServer& shared();

    PrivateServer();
    ~PrivateServer();
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    // Empty when the server runs; otherwise why it does not.
    [[nodiscard]] const QString& problem() const { return m_problem; }
    // A file of this machine as the server's clients name it ("127.0.0.1/port:/path").
    [[nodiscard]] QString remotePath(const QString& localPath) const;
    [[nodiscard]] quint16 port() const { return m_port; }
    [[nodiscard]] const QString& password() const { return m_password; }
    static QString user() { return QStringLiteral("SYSDBA"); }
    void stop();

private:
    void start();
    void makeRoot();
    void makeSecurityDatabase();
    void waitUntilListening();
    [[nodiscard]] QProcessEnvironment environment() const;

    QTemporaryDir m_root;
    QProcess m_process;
    QString m_password;
    QString m_problem;
    quint16 m_port = 0;
};
