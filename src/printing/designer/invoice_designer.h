#pragma once

class QWidget;
class ReportDataModule;

// "Fatura Tasarla": the invoice template in the designer, modal, with the report
// datasets and their columns on offer; a missing template opens an empty report.
void designInvoice(ReportDataModule& reports, QWidget* parent);
