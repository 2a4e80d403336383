#pragma once

#include <QJsonObject>
#include <QString>

class CompanyFixture;

// Window benchmarks over a large company, logged in through the login window. Each runs in
// a child process of its own, so one's memory and caches do not carry into the next, and
// prints its figures as JSON; `group` is "save", "issued" or "customers".
int runWindowGroupChild(const QString& group, const CompanyFixture& fixture, int rounds, const QString& suffix);
// The parent side: runs the group's child and returns its figures.
QJsonObject benchWindowGroup(const QString& benchProgram, const QString& group, const QString& fixturesRoot,
                             int invoices, int rounds, const QString& suffix);
