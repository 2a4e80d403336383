#pragma once

#include "timing.h"

#include <QJsonObject>
#include <QString>

// One line of a 50-line invoice changes its quantity: the line is stored and re-read,
// the header re-read and the VAT breakdown re-queried. Through the data layer, and
// the same statements straight through the engine's API for comparison.
QJsonObject benchLineStoreCycle(int rounds);

// The cycle through the data layer on the invoice database the engine opens by that name.
Timing lineStoreCycleThroughDataLayer(const QString& databasePath, const QString& password, int rounds);
