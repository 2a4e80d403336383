#pragma once

#include <QJsonObject>
#include <QString>

class CompanyFixture;

// `orvek-admin print` of one invoice of a large company to PDF, as a process from start
// to end, alternating with the raw floor: connecting and reading that one invoice.
QJsonObject benchLargePrint(const CompanyFixture& fixture, int rounds, const QString& suffix);
