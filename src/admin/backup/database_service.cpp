/*
 * Drives the engine's service manager through the Firebird OO API. Each action attaches to the
 * manager of the engine holding the database and starts the action with a parameter block filled
 * by a caller-supplied function. It then polls the verbose output line by line until the output
 * ends, checking for a stop before each poll, and detaches. Backup, restore and validation differ
 * only in the tags and file names they put into that block, and every path is first converted to
 * the server's own form.
 */
#include "admin/backup/database_service.h"

#include "core/data_paths.h"
#include "data/fb/api.h"
#include "data/fb/owned.h"

#include <array>

namespace admin {

namespace {

// How long one query waits for output, in seconds: the stop button is looked at this often.
constexpr int kQueryWaitSeconds = 1;
// Room for one reply; the buffer is refilled with end tags before each query, so bytes left from
// an earlier reply never read as output.
constexpr int kReplySize = 16 * 1024;

using Builder = Firebird::IXpbBuilder;

// The service manager of the engine that holds the database.
QByteArray serviceManager(const QString& database)
{
    const QString manager = QStringLiteral("service_mgr");
    if (!core::isServerPath(database))
        return manager.toUtf8();
    // For "host:path" the manager is addressed as "host:service_mgr"; a local path uses the
    // embedded engine's "service_mgr".
    return (database.left(database.indexOf(u':') + 1) + manager).toUtf8();
}

QString onEngine(const QString& path)
{
    return core::isServerPath(path) ? core::pathOnServer(path) : path;
}

fb::Owned<Firebird::IService> attachService(const QString& database, const DatabaseLogin& login)
{
    const QByteArray user = login.user.toUtf8();
    const QByteArray password = login.password.toUtf8();
    return fb::Owned(fb::invoke([&](auto* status) {
        // The user name, the password and the UTF-8 file name tag go into an attach block; the
        // byte arrays live outside the lambda, so their data stays valid during the call.
        const fb::Owned spb(fb::util()->getXpbBuilder(status, Builder::SPB_ATTACH, nullptr, 0));
        spb->insertString(status, isc_spb_user_name, user.constData());
        spb->insertString(status, isc_spb_password, password.constData());
        spb->insertTag(status, isc_spb_utf8_filename);
        const fb::Owned provider(fb::master()->getDispatcher());
        return provider->attachServiceManager(status, serviceManager(database).constData(),
                                              spb->getBufferLength(status), spb->getBuffer(status));
    }));
}

using Parameters = std::function<void(Builder*, Firebird::ThrowStatusWrapper*)>;

void start(Firebird::IService* service, const Parameters& parameters)
{
    fb::invoke([&](auto* status) {
        const fb::Owned spb(fb::util()->getXpbBuilder(status, Builder::SPB_START, nullptr, 0));
        parameters(spb.get(), status);
        service->start(status, spb->getBufferLength(status), spb->getBuffer(status));
    });
}

int twoBytes(const unsigned char* p)
{
    // Lengths in the reply take two bytes, low byte first: bytes 0x05 0x01 give 261.
    return p[0] | (p[1] << 8);
}

// What one query brought: a line, nothing yet, or the end of the output.
enum class Reply { Line, Waiting, Ended };

Reply readReply(const std::array<unsigned char, kReplySize>& buffer, QString& line)
{
    bool waiting = false;
    // The reply is a run of tags: a line with text returns at once, an empty line is skipped, wait
    // markers are remembered, and any other tag ends the scan.
    for (size_t at = 0; at < buffer.size();) {
        const unsigned char tag = buffer[at++];
        switch (tag) {
        case isc_info_svc_line: {
            const int length = twoBytes(&buffer[at]);
            at += 2;
            if (length > 0) {
                line = QString::fromUtf8(reinterpret_cast<const char*>(&buffer[at]), length);
                return Reply::Line;
            }
            break;
        }
        case isc_info_svc_timeout:
        case isc_info_data_not_ready:
        case isc_info_truncated: waiting = true; break;
        // An end tag that comes after only wait markers means the action is still running; without
        // such markers the output is over.
        default: return waiting ? Reply::Waiting : Reply::Ended;
        }
    }
    return waiting ? Reply::Waiting : Reply::Ended;
}

// Reads the output until the action ends; the engine reports a failed action on the query
// that follows its last line.
void follow(Firebird::IService* service, const ServiceWatch& watch)
{
    // The send block is the timeout item with a four-byte little-endian value of
    // kQueryWaitSeconds, so each query returns within that wait even when there is no output.
    const std::array<unsigned char, 7> send{isc_info_svc_timeout, 4, 0, kQueryWaitSeconds, 0, 0, 0};
    const std::array<unsigned char, 1> receive{isc_info_svc_line};
    std::array<unsigned char, kReplySize> buffer{};
    for (;;) {
        // The stop is checked only between queries, so it takes effect within about one wait
        // period.
        if (watch.stopRequested && watch.stopRequested())
            throw ServiceStopped();
        buffer.fill(isc_info_end);
        fb::invoke([&](auto* status) {
            service->query(status, send.size(), send.data(), receive.size(), receive.data(), buffer.size(),
                           buffer.data());
        });
        QString line;
        const Reply reply = readReply(buffer, line);
        if (reply == Reply::Ended)
            return;
        if (reply == Reply::Line && watch.onLine)
            watch.onLine(line);
    }
}

// Runs one action to its end. Stopping detaches from the service manager, which ends the
// action on the engine's side too.
void run(const QString& database, const DatabaseLogin& login, const Parameters& parameters, const ServiceWatch& watch)
{
    fb::Owned<Firebird::IService> service = attachService(database, login);
    const auto detach = [&] {
        fb::invoke([&](auto* status) { service->detach(status); });
        service.letGo();
    };
    start(service.get(), parameters);
    try {
        follow(service.get(), watch);
    } catch (const ServiceStopped&) {
        detach();
        throw;
    }
    // The normal end also detaches explicitly, so a failed detach surfaces as fb::Error.
    detach();
}

} // namespace

void backupDatabase(const QString& database, const QString& backupFile, const DatabaseLogin& login,
                    const ServiceWatch& watch)
{
    const QByteArray source = onEngine(database).toUtf8();
    const QByteArray target = onEngine(backupFile).toUtf8();
    run(
        database, login,
        [&](Builder* spb, auto* status) {
            spb->insertTag(status, isc_action_svc_backup);
            spb->insertString(status, isc_spb_dbname, source.constData());
            spb->insertString(status, isc_spb_bkp_file, target.constData());
            // The verbose tag produces the lines that follow reads; without it no lines would
            // reach onLine or the restore's finish check.
            spb->insertTag(status, isc_spb_verbose);
        },
        watch);
}

void restoreDatabase(const QString& backupFile, const QString& database, const DatabaseLogin& login,
                     const ServiceWatch& watch)
{
    const QByteArray source = onEngine(backupFile).toUtf8();
    const QByteArray target = onEngine(database).toUtf8();
    run(
        database, login,
        [&](Builder* spb, auto* status) {
            spb->insertTag(status, isc_action_svc_restore);
            spb->insertString(status, isc_spb_bkp_file, source.constData());
            spb->insertString(status, isc_spb_dbname, target.constData());
            // isc_spb_res_create asks for a new database, which is why a restore never writes over
            // an existing file.
            spb->insertInt(status, isc_spb_options, isc_spb_res_create);
            spb->insertTag(status, isc_spb_verbose);
        },
        watch);
}

QStringList validateDatabase(const QString& database, const DatabaseLogin& login)
{
    const QByteArray name = onEngine(database).toUtf8();
    QStringList faults;
    const ServiceWatch watch{[&](const QString& line) {
                                 // Any output line that contains "error", in any case, counts as a
                                 // fault; all other lines are dropped, and the watch has no stop
                                 // callback.
                                 if (line.contains(QLatin1String("error"), Qt::CaseInsensitive))
                                     faults << line;
                             },
                             {}};
    run(
        database, login,
        [&](Builder* spb, auto* status) {
            spb->insertTag(status, isc_action_svc_validate);
            spb->insertString(status, isc_spb_dbname, name.constData());
        },
        watch);
    return faults;
}

} // namespace admin
