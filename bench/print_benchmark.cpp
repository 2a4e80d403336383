/*
 * Times preparing a 100-line invoice and exporting it to PDF through the report module, on a fresh
 * fixture database. It reports the timing's spread plus the median in milliseconds.
 */
#include "print_benchmark.h"

#include "invoice_fixture.h"
#include "timing.h"

#include "data/invoice_data_module.h"
#include "printing/report_data_module.h"
#include "printing/report_export.h"

#include <QCoreApplication>
#include <QTemporaryDir>

QJsonObject benchPrintPdf(int rounds)
{
    const InvoiceFixture fixture(100);
    InvoiceDataModule invoices;
    invoices.setLogin(InvoiceFixture::user(), InvoiceFixture::password());
    invoices.Database.setFileName(fixture.databasePath());
    invoices.Database.connect();
    for (fb::Dataset* dataset : {&invoices.Tbl_Fatura_Ust, &invoices.Tbl_Fatura_Alt, &invoices.Tbl_Tanimlar})
        dataset->open();
    // The default template lies beside the bench, as beside the program.
    ReportDataModule reports(invoices, QCoreApplication::applicationDirPath());
    const QTemporaryDir output;
    const QString pdf = output.filePath(QStringLiteral("fatura.pdf"));
    // Each round prepares the report anew and writes over the same file.
    const Timing timing = Timing::measure(
        rounds, [&] { report::exportReport(reports.prepareInvoice(), report::ExportFormat::Pdf, pdf); });
    // Nothing from the rounds is kept in the database.
    invoices.Transaction.rollback();
    QJsonObject result = timing.toJson();
    // Percentiles are in microseconds, so 12500 becomes 12.5 ms.
    result.insert("median_ms", timing.percentile(0.5) / 1000.0);
    return {{"print_pdf_100_lines", result}};
}
