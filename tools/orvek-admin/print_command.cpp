#include "print_command.h"

#include "command_failure.h"
#include "console.h"

#include "core/data_paths.h"
#include "core/program_settings.h"
#include "data/datamodul.h"
#include "data/datamodul_firma.h"
#include "printing/DtModulRapor.h"
#include "printing/report_export.h"

#include <map>

namespace {

report::ExportFormat formatNamed(const QString& name)
{
    static const std::map<QString, report::ExportFormat> formats{
        {"pdf", report::ExportFormat::Pdf},   {"png", report::ExportFormat::Png},
        {"html", report::ExportFormat::Html}, {"xlsx", report::ExportFormat::Xlsx},
        {"csv", report::ExportFormat::Csv},   {"txt", report::ExportFormat::PlainText},
    };
    const auto found = formats.find(name.toLower());
    if (found == formats.end())
        throw CommandFailure{QStringLiteral("Bilinmeyen biçim: %1 (pdf, png, html, xlsx, csv, txt)").arg(name)};
    return found->second;
}

QString companyDatabase(const core::DatabaseSettings& settings, const QString& company)
{
    const core::DataPaths paths(settings.dataFolder());
    TFrm_DataModule_Firma registry;
    registry.setLogin(settings.databaseUser(), settings.databasePassword());
    registry.IBDatabase.setFileName(paths.registryDatabase());
    registry.IBDatabase.connect();
    registry.Tbl_Firmalar.open();
    if (!registry.Tbl_Firmalar.locate(QStringLiteral("FIRMA_KODU"), fb::Value(company)))
        throw CommandFailure{QStringLiteral("Firma bulunamadı: %1").arg(company)};
    return paths.companyDatabase(registry.Tbl_Firmalar.fieldByName(QStringLiteral("DATA_YOL")).asString());
}

void print(const PrintOptions& options)
{
    const report::ExportFormat format = formatNamed(options.format);
    const core::DatabaseSettings settings(options.programFolder);
    TFrm_DataModule invoices;
    invoices.setLogin(settings.databaseUser(), settings.databasePassword());
    invoices.Database.setFileName(companyDatabase(settings, options.company));
    invoices.Database.connect();
    for (fb::Dataset* dataset : {&invoices.Tbl_Fatura_Ust, &invoices.Tbl_Fatura_Alt, &invoices.Tbl_Tanimlar})
        dataset->open();
    if (!invoices.Tbl_Fatura_Ust.locate(QStringLiteral("ID"), fb::Value::integer(options.invoiceId)))
        throw CommandFailure{QStringLiteral("Fatura bulunamadı: %1").arg(options.invoiceId)};
    TFrm_DataModule_Rapor reports(invoices, options.programFolder);
    report::exportReport(reports.prepareInvoice(), format, options.output);
    invoices.Transaction.rollback();
    out() << "Yazıldı: " << options.output << Qt::endl;
}

} // namespace

int runPrint(const PrintOptions& options)
{
    return runCommand([&] { print(options); });
}
