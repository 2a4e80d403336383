#pragma once

class QWidget;
class ReportDataModule;

// "Fatura Yazdır": the prepared invoice in the preview window, modal; other paper
// chosen there lays the invoice out again.
void previewInvoice(ReportDataModule& reports, QWidget* parent);
