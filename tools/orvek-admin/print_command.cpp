/*
 * Looks up one stored invoice and renders it; print uses it here and mail uses its prepared
 * report. prepareStoredInvoice connects to the registry database, finds the company by code to get
 * its data path and connects to that company's database. It then opens only the invoice asked for,
 * with its lines and definitions, lays it out through ReportDataModule and rolls back the read
 * transaction. print exports the result into a temporary folder beside the output and renames the
 * files into place. Failures are thrown as CommandFailure and runPrint hands them to runCommand,
 * whose result is the exit code.
 */
#include "print_command.h"

#include "command_failure.h"
#include "console.h"
#include "interruption.h"

#include "core/data_paths.h"
#include "core/program_settings.h"
#include "data/company_connection.h"
#include "data/fb/error.h"
#include "data/fb/statement.h"
#include "data/invoice_data_module.h"
#include "data/registry_data_module.h"
#include "printing/report_data_module.h"
#include "printing/report_export.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

void connectRegistry(RegistryDataModule& registry, const core::DatabaseSettings& settings,
                     const admin::DatabaseLogin& login)
{
    registry.setLogin(login.user, login.password);
    registry.Database.setFileName(core::DataPaths(settings.dataFolder()).registryDatabase());
    try {
        registry.Database.connect();
    } catch (const fb::Error& error) {
        // If connecting fails and the settings report a problem with the data folder, that problem
        // is placed before the engine's text and the error code is kept; with no such problem the
        // original error is rethrown unchanged.
        const std::optional<QString> problem = settings.dataFolderProblem();
        if (!problem)
            throw;
        throw fb::Error(*problem + QLatin1Char('\n') + error.engineText(), error.code(), error.engineText());
    }
}

// Leaves the company current in Tbl_Firmalar, as the login does: the invoice's seller.
QString companyDataYol(RegistryDataModule& registry, const core::DatabaseSettings& settings,
                       const PrintOptions& options)
{
    const QString& company = options.company;
    connectRegistry(registry, settings, options.login);
    // The table is opened only after the connection succeeds; an unknown company code ends the
    // command before any company database is opened.
    registry.Tbl_Firmalar.open();
    if (!registry.Tbl_Firmalar.locate(QStringLiteral("FIRMA_KODU"), fb::Value(company)))
        throw CommandFailure{QStringLiteral("Firma bulunamadı: %1").arg(company)};
    return registry.Tbl_Firmalar.fieldByName(QStringLiteral("DATA_YOL")).asString();
}

QString described(const PrintOptions& options)
{
    if (options.invoiceId)
        return QStringLiteral("anahtar %1").arg(*options.invoiceId);
    return options.series ? QStringLiteral("%1 %2").arg(*options.series, options.number) : options.number;
}

// The key of the invoice with the number asked for; numbers may repeat across series.
fb::Value invoiceKey(InvoiceDataModule& invoices, const PrintOptions& options)
{
    // A key given by --id is used as it stands; whether an invoice has it is checked only when the
    // header is opened.
    if (options.invoiceId)
        return fb::Value::integer(*options.invoiceId);
    // With the series, the unique index of series and number finds the invoice without
    // reading every header; "ID + 0" sorts the few found instead of walking the key index.
    fb::Statement query(invoices.Database, invoices.Transaction,
                        options.series ? QStringLiteral("SELECT ID, SERI FROM SATIS_FATURASI_UST "
                                                        "WHERE SERI = :SERI AND EVRAK_NO = :NO ORDER BY ID + 0")
                                       : QStringLiteral("SELECT ID, SERI FROM SATIS_FATURASI_UST "
                                                        "WHERE EVRAK_NO = :NO ORDER BY ID + 0"));
    const std::vector<fb::Value> parameters = options.series
        ? std::vector<fb::Value>{fb::Value(*options.series), fb::Value(options.number)}
        : std::vector<fb::Value>{fb::Value(options.number)};
    QList<fb::Value> keys;
    QStringList series;
    // Rows of a different series are skipped, and each kept row's series is collected for the
    // message about repeated numbers.
    for (const fb::Row& row : query.fetchAll(parameters)) {
        const QString rowSeries = row.at(1).asString();
        if (options.series && rowSeries != *options.series)
            continue;
        keys << row.at(0);
        series << rowSeries;
    }
    if (keys.isEmpty())
        throw CommandFailure{QStringLiteral("Fatura bulunamadı: %1").arg(described(options))};
    // If, say, number 000123 exists in series A and in series B without --series, both rows are
    // kept and the message lists "A, B" so the user can choose.
    if (keys.size() > 1)
        throw CommandFailure{
            QStringLiteral("%1 numaralı birden çok fatura var (seriler: %2); --series ile birini seçin.")
                .arg(options.number, series.join(QStringLiteral(", ")))};
    return keys.first();
}

// The export is made in a folder of its own beside the output and moved into place whole,
// so that an interrupted print leaves no half-written file.
void exportWhole(const report::PreparedReport& report, report::ExportFormat format, const QString& output)
{
    const QFileInfo target(output);
    // Made in the output's own folder so the final std::rename stays within one file system, where
    // renaming across them would fail.
    QTemporaryDir work(target.absoluteDir().filePath(QStringLiteral(".orvek-admin-XXXXXX")));
    if (!work.isValid())
        throw CommandFailure{QStringLiteral("Çıktı klasörüne yazılamıyor: %1").arg(target.absolutePath())};
    // Declared after work, so it is destroyed first; until then, a termination signal removes the
    // whole working folder.
    const UnfinishedOutput unfinished(work.path());
    report::exportReport(report, format, work.filePath(target.fileName()));
    // Every file the export left in the working folder is moved, not only the one named after the
    // output; if one rename fails, the files already moved stay in place.
    for (const QString& name : QDir(work.path()).entryList(QDir::Files)) {
        const QString written = target.absoluteDir().filePath(name);
        if (std::rename(QFile::encodeName(work.filePath(name)).constData(), QFile::encodeName(written).constData())
            != 0)
            throw CommandFailure{QStringLiteral("Çıktı dosyası yerine konamadı: %1").arg(written)};
    }
}

void print(const PrintOptions& options)
{
    const report::ExportFormat format = exportFormatNamed(options.format);
    const PreparedInvoice invoice = prepareStoredInvoice(options);
    exportWhole(invoice.report, format, options.output);
    out() << "Yazıldı: " << options.output << Qt::endl;
}

} // namespace

// Matching is case-insensitive, so "PDF" selects the pdf export; the suffixes are collected along
// the way for the error message.
report::ExportFormat exportFormatNamed(const QString& name)
{
    const auto& filters = report::exportFilters();
    QStringList names;
    for (const report::ExportFilter& filter : filters) {
        if (filter.suffix.compare(name, Qt::CaseInsensitive) == 0)
            return filter.format;
        names << filter.suffix;
    }
    // The usual spellings of the suffixes the exports write.
    if (name.compare(QLatin1String("jpeg"), Qt::CaseInsensitive) == 0)
        return report::ExportFormat::Jpeg;
    if (name.compare(QLatin1String("tiff"), Qt::CaseInsensitive) == 0)
        return report::ExportFormat::Tiff;
    throw CommandFailure{QStringLiteral("Bilinmeyen biçim: %1 (%2)").arg(name, names.join(QStringLiteral(", ")))};
}

PreparedInvoice prepareStoredInvoice(const PrintOptions& options)
{
    const core::DatabaseSettings settings(options.programFolder);
    RegistryDataModule registry;
    InvoiceDataModule invoices;
    invoices.setLogin(options.login.user, options.login.password);
    // companyDataYol connects the registry and finds the company before this connection is made,
    // and the company's DATA_YOL value selects which database opens.
    data::connectCompanyDatabase(invoices.Database, core::DataPaths(settings.dataFolder()),
                                 companyDataYol(registry, settings, options));
    // Only the invoice printed is read, however many the company holds.
    invoices.Tbl_Fatura_Ust.openSingle(invoiceKey(invoices, options));
    invoices.Tbl_Fatura_Alt.open();
    invoices.Tbl_Tanimlar.open();
    // Covers a key given by --id that matches no invoice; a lookup by number has already failed in
    // invoiceKey.
    if (invoices.Tbl_Fatura_Ust.isEmpty())
        throw CommandFailure{QStringLiteral("Fatura bulunamadı: %1").arg(described(options))};
    ReportDataModule reports(invoices, options.programFolder);
    PreparedInvoice invoice{reports.prepareInvoice(), reports.invoiceTitle()};
    // Rolled back once the report and title are taken, as nothing was written.
    invoices.Transaction.rollback();
    return invoice;
}

int runPrint(const PrintOptions& options)
{
    return runCommand([&] { print(options); });
}
