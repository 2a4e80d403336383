#pragma once

#include "printing/prepared_report.h"
#include "printing/report_engine.h"

#include <QObject>

class InvoiceDataModule;

// The invoice's report: the four report datasets over the invoice data module, the
// issuer's registry row, the grand total in words, and the template kept beside the program.
class ReportDataModule : public QObject {
    Q_OBJECT
public:
    ReportDataModule(InvoiceDataModule& invoices, const QString& programFolder, QObject* parent = nullptr);
    ~ReportDataModule() override;

    [[nodiscard]] QString templatePath() const;
    [[nodiscard]] const QString& programFolder() const { return m_programFolder; }
    // "Fatura A 000123", from the current header.
    [[nodiscard]] QString invoiceTitle();
    // Re-reads the header and the lines (a pending edit is stored first), binds the
    // datasets, loads the template and prepares the pages. A missing template gives
    // an empty report; a broken one raises report::ReportError.
    [[nodiscard]] report::PreparedReport prepareInvoice();
    // The same with a template not saved yet, as the designer holds it.
    [[nodiscard]] report::PreparedReport prepareInvoice(report::ReportTemplate reportTemplate);
    // Binds the datasets and names each with its columns; a closed source is opened to list them.
    [[nodiscard]] QList<std::pair<QString, QStringList>> datasetFields();

    report::ReportEngine engine;

private:
    void bindDatasets();
    // Fr_Firma: the registry row of the company logged in, the issuer of the invoice.
    void bindIssuer();
    void loadTemplate();
    void refreshInvoice();

    InvoiceDataModule& m_invoices;
    QString m_programFolder;
};

extern ReportDataModule* reportDataModule;
