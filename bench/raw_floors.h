#pragma once

#include <QString>

class CompanyFixture;
class RawConnection;

// What each screen needs, read straight through the engine: the floors the program's
// figures stand beside. A page is the rows a grid shows at once.
constexpr int kPageRows = 40;

// Connecting registry and company, the user and company rows, and the first invoice with
// its lines, VAT breakdown, the definitions and the service items the main window shows.
void readLoginScreen(const CompanyFixture& fixture);
// Connecting, one invoice with its diagnoses and lines, and the definitions.
void readPrintedInvoice(const CompanyFixture& fixture, int invoiceId);
// One header field stored and committed, then the invoice, its lines, breakdown and definitions re-read.
void storeAndReread(RawConnection& connection, int invoiceId, const QString& deliveredBy);
// The first page of the issued invoices whose customer name holds `text`.
void readIssuedPage(RawConnection& connection, const QString& text);
// How many issued invoices have a customer name holding `text`.
void countIssued(RawConnection& connection, const QString& text);
// The footer sums over every issued invoice.
void readIssuedSums(RawConnection& connection);
// The distinct customer names of the issued invoices.
void readCustomerNameValues(RawConnection& connection);
// The first page of the customers.
void readCustomerPage(RawConnection& connection);
