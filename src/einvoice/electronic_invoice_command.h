#pragma once

class InvoiceDataModule;
class QWidget;

namespace einvoice {

// "e-Arşiv / e-Fatura XML": the current invoice, stored first as printing does, written as a
// UBL-TR document of the profile and to the file the user chooses; what is missing is listed
// before anything is written, and the folder is offered to open afterwards.
void exportCurrentInvoice(InvoiceDataModule& invoices, QWidget* parent);

} // namespace einvoice
