#pragma once

#include <QJsonObject>

// The issued invoices window over a company database of 100,000 invoices: opening it
// until its grid shows rows, and one character typed into the customer-name filter
// until the grid and the footer sums show the result.
QJsonObject benchIssuedInvoices(int rounds);
