/*
 * Runs a Firebird server process for the tests. start finds a binary and picks a free loopback
 * port. It then builds a root folder with a configuration and a security database, launches the
 * server with FIREBIRD pointing at that root, and polls until the port accepts connections. Any
 * failure along the way becomes problem(), and whatever was launched is stopped, so the
 * constructor never lets start's exception out. shared() keeps a single instance until the
 * application's post routines run.
 */
#include "support/private_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QUuid>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <memory>
#include <stdexcept>

namespace {

// Tried in this order; the first one that exists is run, and if none exists start throws.
const QStringList kServerBinaries{QStringLiteral("/usr/sbin/firebird"),
                                  QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0/bin/firebird"),
                                  QStringLiteral("/opt/firebird/bin/firebird")};
// Character sets, messages and plugins are taken from this installation.
const QString kInstallRoot = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0");
// 100 tries, 100 ms apart, give the server about ten seconds to start listening.
constexpr int kStartAttempts = 100;
constexpr int kStartPauseMs = 100;
constexpr int kStopWaitMs = 10000;

QString serverBinary()
{
    for (const QString& path : kServerBinaries)
        if (QFile::exists(path))
            return path;
    return {};
}

sockaddr_in loopback(quint16 port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// A port nobody listens on now: the kernel picks it for a socket bound to port 0.
quint16 freePort()
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof(address);
    quint16 port = 0;
    // port stays 0 when bind or getsockname fails; the socket is closed either way, so the port is
    // free only as of that moment.
    if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0
        && ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(socket);
    return port;
}

bool accepts(quint16 port)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = loopback(port);
    // A completed connect means something listens there; any error counts as not yet.
    const bool connected = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(socket);
    return connected;
}

void writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    // Throws on a failed open or on a short write.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        throw std::runtime_error(QStringLiteral("cannot write %1").arg(path).toStdString());
}

} // namespace

PrivateServer& PrivateServer::shared()
{
    static std::unique_ptr<PrivateServer> server;
    if (!server) {
        server = std::make_unique<PrivateServer>();
        // The reset runs when the QCoreApplication is destroyed, so the server is stopped then
        // rather than at static destruction.
        qAddPostRoutine([] { server.reset(); });
    }
    return *server;
}

PrivateServer::PrivateServer()
    : m_password(QUuid::createUuid().toString(QUuid::Id128).left(20))
{
    try {
        start();
    } catch (const std::exception& e) {
        // A failed start is kept as text for problem(), and any process it launched is stopped.
        m_problem = QString::fromStdString(e.what());
        stop();
    }
}

PrivateServer::~PrivateServer()
{
    stop();
}

QString PrivateServer::remotePath(const QString& localPath) const
{
    return QStringLiteral("127.0.0.1/%1:%2").arg(m_port).arg(localPath);
}

void PrivateServer::stop()
{
    // Returns at once when nothing runs, so both the constructor's catch and the destructor can
    // call it.
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    // SIGTERM comes first, then kill if the server has not exited within ten seconds; the second
    // wait collects the killed process.
    if (!m_process.waitForFinished(kStopWaitMs))
        m_process.kill();
    m_process.waitForFinished(kStopWaitMs);
}

void PrivateServer::start()
{
    const QString binary = serverBinary();
    if (binary.isEmpty())
        throw std::runtime_error("no Firebird server binary: install firebird3.0-server (scripts/install-deps.sh)");
    // The port is chosen before makeRoot because firebird.conf embeds it, and the security
    // database is made before the server is launched.
    m_port = freePort();
    makeRoot();
    makeSecurityDatabase();
    m_process.setProcessEnvironment(environment());
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A test that aborts takes its server with it rather than leaving it listening.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_process.start(binary, {});
    if (!m_process.waitForStarted())
        throw std::runtime_error(m_process.errorString().toStdString());
    waitUntilListening();
}

// The server reads its configuration from the root named by FIREBIRD; the character sets
// must lie there as real files, for the engine refuses a linked library.
void PrivateServer::makeRoot()
{
    const QDir root(m_root.path());
    root.mkpath(QStringLiteral("lock"));
    root.mkpath(QStringLiteral("intl"));
    for (const char* file : {"intl/fbintl.conf", "intl/libfbintl.so", "firebird.msg"})
        QFile::copy(kInstallRoot + u'/' + QLatin1String(file), root.filePath(QLatin1String(file)));
    QFile::link(kInstallRoot + QStringLiteral("/plugins"), root.filePath(QStringLiteral("plugins")));
    // The server listens only on loopback at the chosen port and uses the security database inside
    // this root.
    writeFile(root.filePath(QStringLiteral("firebird.conf")),
              QStringLiteral("RemoteServicePort = %1\n"
                             "RemoteBindAddress = 127.0.0.1\n"
                             "ServerMode = Super\n"
                             "SecurityDatabase = %2\n"
                             "UdfAccess = None\n")
                  .arg(m_port)
                  .arg(root.filePath(QStringLiteral("security3.fdb")))
                  .toUtf8());
}

// isql with the server's own root works on the security database through its embedded
// engine: the file gets the SYSDBA this server alone knows.
void PrivateServer::makeSecurityDatabase()
{
    QProcess isql;
    isql.setProcessEnvironment(environment());
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"), user()});
    isql.write(QStringLiteral("CREATE DATABASE '%1';\nCREATE USER %2 PASSWORD '%3' USING PLUGIN Srp;\nCOMMIT;\n")
                   .arg(QDir(m_root.path()).filePath(QStringLiteral("security3.fdb")), user(), m_password)
                   .toUtf8());
    // Closing the input gives isql end of file, so it runs the script and exits instead of waiting
    // for more.
    isql.closeWriteChannel();
    // The merged output becomes the error text when isql times out or exits with an error.
    if (!isql.waitForFinished() || isql.exitCode() != 0)
        throw std::runtime_error(("security database: " + isql.readAll()).toStdString());
}

void PrivateServer::waitUntilListening()
{
    for (int attempt = 0; attempt < kStartAttempts; ++attempt) {
        if (accepts(m_port))
            return;
        // A server that has already exited will never listen, so polling stops early.
        if (m_process.state() == QProcess::NotRunning)
            break;
        QThread::msleep(kStartPauseMs);
    }
    throw std::runtime_error(QStringLiteral("the server did not listen on port %1").arg(m_port).toStdString());
}

QProcessEnvironment PrivateServer::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Each child started with this environment, the server and isql alike, uses this root and lock
    // folder.
    environment.insert(QStringLiteral("FIREBIRD"), m_root.path());
    environment.insert(QStringLiteral("FIREBIRD_LOCK"), QDir(m_root.path()).filePath(QStringLiteral("lock")));
    return environment;
}
