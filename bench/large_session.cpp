/*
 * Measures cold sessions. Each round the parent starts this same program with the child-session
 * flag; the child logs in, opens the issued invoices and prints name-value lines, which the parent
 * parses back into a hash. Each round also times the login screen's raw floor and a bare password
 * check, so the login figure can be set against both. The child's figures are in milliseconds or
 * MiB and are scaled by a thousand to fit Timing, whose unit is the thousandth.
 */
#include "large_session.h"

#include "company_fixture.h"
#include "raw_floors.h"
#include "screen_probe.h"
#include "session.h"
#include "timing.h"

#include "core/password_hash.h"
#include "invoice/main_window.h"
#include "reference/issued_invoices_window.h"

#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <cstdio>

namespace {

void report(const char* name, double value)
{
    // Flushed at once, so the line has left the child's buffer before the next step runs.
    std::printf("%s %.3f\n", name, value);
    std::fflush(stdout);
}

// One child session; its figures by name.
QHash<QString, double> runSession(const QString& benchProgram, const QString& programFolder)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(benchProgram, {QStringLiteral("--child-session"), programFolder});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        qFatal("the session child failed");
    QHash<QString, double> figures;
    // Only lines of exactly two space-separated words count as figures; anything else the child
    // prints is skipped.
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        if (parts.size() == 2)
            figures.insert(QString::fromLatin1(parts[0]), parts[1].toDouble());
    }
    return figures;
}

// The sessions' figure `name` in milliseconds (or MiB) as a timing, whose unit is the thousandth.
Timing of(const std::vector<QHash<QString, double>>& sessions, const QString& name)
{
    Timing timing;
    // A session that lacks the name contributes 0.
    for (const auto& figures : sessions)
        timing.micros.push_back(figures.value(name) * 1000.0);
    std::sort(timing.micros.begin(), timing.micros.end());
    return timing;
}

double medianMib(const std::vector<QHash<QString, double>>& sessions, const QString& name)
{
    // The value is scaled up by `of` and scaled back here: 412.5 MiB becomes 412500 and comes back
    // as 412.5.
    return of(sessions, name).percentile(0.5) / 1000.0;
}

} // namespace

int runSessionChild(const QString& programFolder)
{
    report("main", logInToMainWindow(programFolder));
    report("rss_main", residentMib());
    QElapsedTimer clock;
    clock.start();
    // The clock starts before the window is built, so the issued figure includes its construction
    // as well as its first paint.
    auto* issued = new IssuedInvoicesWindow(mainWindow);
    showUntilRowsPainted(*issued);
    // Nanoseconds to milliseconds: 1234000000 ns is reported as 1234.
    report("issued", double(clock.nsecsElapsed()) / 1e6);
    report("rss_issued", residentMib());
    return 0;
}

QJsonObject benchLargeSession(const QString& benchProgram, const CompanyFixture& fixture, int runs,
                              const QString& suffix)
{
    std::vector<QHash<QString, double>> sessions;
    // The login checks the password against its Argon2id hash, which takes the same time
    // whatever the company holds; measured on its own to tell it from the reading.
    const QString passwordHash = core::hashPassword(CompanyFixture::password());
    const std::vector<Timing> timings = Timing::alternate(
        runs,
        {[&] {
             sessions.push_back(runSession(benchProgram, fixture.programFolder()));
             // The child's login time in milliseconds, turned into microseconds so it sits beside
             // the other two timings.
             return sessions.back().value(QStringLiteral("main")) * 1000.0;
         },
         [&] { return Timing::time([&] { readLoginScreen(fixture); }); },
         [&] { return Timing::time([&] { (void)core::verifyPassword(passwordHash, CompanyFixture::password()); }); }});
    sessions.erase(sessions.begin()); // the warm-up round
    QJsonObject result = besideFloor(QStringLiteral("login_to_main_") + suffix, timings[0], timings[1]);
    result.insert(QStringLiteral("login_password_check"), timings[2].toJsonMs());
    result.insert(QStringLiteral("issued_invoices_first_open_") + suffix,
                  of(sessions, QStringLiteral("issued")).toJsonMs());
    result.insert(QStringLiteral("rss_main_%1_mib").arg(suffix), medianMib(sessions, QStringLiteral("rss_main")));
    result.insert(QStringLiteral("rss_issued_%1_mib").arg(suffix), medianMib(sessions, QStringLiteral("rss_issued")));
    return result;
}
