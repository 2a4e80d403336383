#pragma once

#include <QJsonObject>
#include <QString>

class CompanyFixture;

// A user's session over a large company, each in a fresh process so the engine and Qt
// start cold: login until the main window has painted, resident memory then, the issued
// invoices opened until their rows have painted, resident memory then. Runs alternate
// with the raw floor of the login screen; `suffix` names the fixture ("1m").
QJsonObject benchLargeSession(const QString& benchProgram, const CompanyFixture& fixture, int runs,
                              const QString& suffix);

// The child side: prints "main <ms>", "rss_main <MiB>", "issued <ms>" and "rss_issued <MiB>".
int runSessionChild(const QString& programFolder);
