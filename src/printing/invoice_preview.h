#pragma once

#include <functional>

class QWidget;
class ReportDataModule;

// "Fatura Yazdır": the prepared invoice in the preview window, modal; other paper
// chosen there lays the invoice out again. `electronicExport`, when given, is offered in
// the preview's export menu as the electronic invoice, with the preview as its parent.
void previewInvoice(ReportDataModule& reports, QWidget* parent,
                    const std::function<void(QWidget*)>& electronicExport = {});
