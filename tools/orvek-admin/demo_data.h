#pragma once

class InvoiceDataModule;

// A few customers, service items, diagnoses and one invoice, so a new user has
// something to look at.
void addDemoData(InvoiceDataModule& module);
