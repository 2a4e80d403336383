#pragma once

#include <QString>

// Scripts that fill a blank company database with realistic data inside the engine.

// Customers with Turkish names and addresses, service items, diagnoses and the definitions record.
QString referenceDataScript(int customers);
// The triggers that would recount every header on each line stored, off for the load and back on.
QString loadTriggersOff();
QString loadTriggersOn();
// Invoices `first` to `last` of `total` with their lines, values computed as the triggers do.
QString invoiceBlock(int first, int last, int total, int customers);
// Generators, the next invoice number and index statistics after `invoices` are loaded.
QString afterLoadScript(int invoices);
