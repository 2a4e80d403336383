#pragma once

#include "printing/prepared_report.h"
#include "printing/report_engine.h"

#include <QObject>

class TFrm_DataModule;

// The invoice's report: the four report datasets over the invoice data module, the
// grand total in words, and the template kept beside the program.
class TFrm_DataModule_Rapor : public QObject {
    Q_OBJECT
public:
    TFrm_DataModule_Rapor(TFrm_DataModule& invoices, const QString& programFolder, QObject* parent = nullptr);
    ~TFrm_DataModule_Rapor() override;

    [[nodiscard]] QString templatePath() const;
    // Re-reads the header and the lines (a pending edit is stored first), binds the
    // datasets, loads the template and prepares the pages. A missing template gives
    // an empty report; a broken one raises report::ReportError.
    [[nodiscard]] report::PreparedReport prepareInvoice();
    // "Fatura Yazdır": the prepared invoice in the preview window, modal.
    void dxBarButton5Click(QWidget* parent);

    report::ReportEngine frxReport1;

private:
    void bindDatasets();
    void loadTemplate();

    TFrm_DataModule& m_invoices;
    QString m_programFolder;
};

extern TFrm_DataModule_Rapor* Frm_DataModule_Rapor;
