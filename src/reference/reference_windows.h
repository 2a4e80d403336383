#pragma once

class QWidget;

// The reference data windows, each created when asked for, shown modally over
// `parent` (the main window) and freed when it closes.

// Customers; "SEÇ" gives the focused one to the current invoice.
void openCustomerWindow(QWidget* parent);
// Service items; "But Seç" adds a line for the focused one to the current invoice.
void openServiceItemWindow(QWidget* parent);
// Diagnoses; "Tanı Seç" appends the focused one to the current invoice's diagnoses.
void openDiagnosisWindow(QWidget* parent);
// The fixed definitions record.
void openDefinitionsWindow(QWidget* parent);
// The issued invoices; the invoice focused last becomes the main window's.
void openIssuedInvoicesWindow(QWidget* parent);
