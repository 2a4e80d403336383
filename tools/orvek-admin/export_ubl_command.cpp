/*
 * Exports one stored invoice as a UBL-TR document. The registry row gives the company's database
 * name and the seller details. The company database is then connected and upgraded, the invoice is
 * picked by number and optional series, and einvoice::exportInvoice writes the file. The company
 * transaction is rolled back on any failure during the export and committed only after it
 * succeeds.
 */
#include "export_ubl_command.h"

#include "command_failure.h"
#include "console.h"

#include "core/data_paths.h"
#include "data/company_connection.h"
#include "data/fb/statement.h"
#include "data/invoice_data_module.h"
#include "data/registry_data_module.h"
#include "data/schema_setup.h"
#include "einvoice/invoice_reader.h"
#include "einvoice/ubl_export.h"

#include <QFileInfo>

namespace {

// Leaves the company current in Tbl_Firmalar: the invoice's seller.
QString companyDataYol(RegistryDataModule& registry, const ExportUblOptions& options)
{
    const core::DataPaths paths(options.dataFolder);
    // On a server data folder the registry path cannot be checked from here, so a missing registry
    // only shows up when connecting fails.
    if (!paths.isServerPath() && !QFileInfo::exists(paths.registryDatabase()))
        throw CommandFailure{QStringLiteral("Kayıt veri tabanı bulunamadı: %1").arg(paths.registryDatabase())};
    registry.setLogin(options.login.user, options.login.password);
    registry.Database.setFileName(paths.registryDatabase());
    registry.Database.connect();
    registry.Tbl_Firmalar.open();
    if (!registry.Tbl_Firmalar.locate(QStringLiteral("FIRMA_KODU"), fb::Value(options.company)))
        throw CommandFailure{QStringLiteral("Firma bulunamadı: %1").arg(options.company)};
    return registry.Tbl_Firmalar.fieldByName(QStringLiteral("DATA_YOL")).asString();
}

// Numbers may repeat across series: the series then tells them apart.
qint64 invoiceKey(InvoiceDataModule& invoices, const ExportUblOptions& options)
{
    fb::Statement query(invoices.Database, invoices.Transaction,
                        QStringLiteral("SELECT ID, SERI FROM SATIS_FATURASI_UST WHERE EVRAK_NO = :NO ORDER BY ID"));
    QList<qint64> keys;
    QStringList series;
    for (const fb::Row& row : query.fetchAll({fb::Value(options.number)})) {
        // With --series, rows of other series are skipped. Without it, every row with the number
        // counts.
        if (options.series && row.at(1).asString() != *options.series)
            continue;
        keys << row.at(0).asInteger();
        series << row.at(1).asString();
    }
    if (keys.isEmpty())
        throw CommandFailure{QStringLiteral("Fatura bulunamadı: %1").arg(options.number)};
    // Number 42 stored in series A and B, with no --series given, fails and lists "A, B".
    if (keys.size() > 1)
        throw CommandFailure{
            QStringLiteral("%1 numaralı birden çok fatura var (seriler: %2); --series ile birini seçin.")
                .arg(options.number, series.join(QStringLiteral(", ")))};
    return keys.first();
}

void exportUbl(const ExportUblOptions& options)
{
    RegistryDataModule registry;
    InvoiceDataModule invoices;
    invoices.setLogin(options.login.user, options.login.password);
    // companyDataYol is evaluated before the connection is made, so an unknown company fails
    // before the company database is opened.
    data::connectCompanyDatabase(invoices.Database, core::DataPaths(options.dataFolder),
                                 companyDataYol(registry, options));
    data::upgradeCompany(invoices.Database);
    const einvoice::Party seller = einvoice::sellerFromRegistry(registry.Tbl_Firmalar);
    try {
        // invoiceKey runs inside the try, so a missing or ambiguous invoice number also rolls the
        // transaction back.
        einvoice::exportInvoice(invoices.Database, invoices.Transaction, invoiceKey(invoices, options), seller,
                                options.profile, options.output);
    } catch (const einvoice::ExportRefused& refused) {
        invoices.Transaction.rollback();
        throw CommandFailure{refused.message()};
    } catch (...) {
        invoices.Transaction.rollback();
        throw;
    }
    // The ETTN given on the way is kept for the next export.
    invoices.Transaction.commit();
    out() << "Yazıldı: " << options.output << Qt::endl;
}

} // namespace

// Matching is exact, so any other name, including a different letter case, gives no profile.
std::optional<einvoice::Profile> profileNamed(const QString& name)
{
    if (name == QLatin1String("earsiv"))
        return einvoice::Profile::EArchive;
    if (name == QLatin1String("efatura"))
        return einvoice::Profile::Basic;
    if (name == QLatin1String("ticari"))
        return einvoice::Profile::Commercial;
    return std::nullopt;
}

int runExportUbl(const ExportUblOptions& options)
{
    return runCommand([&] { exportUbl(options); });
}
