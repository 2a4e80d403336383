/*
 * Imports service items from the first sheet of a spreadsheet into a company's database in one
 * transaction. The record count is checked and the sheet read before any database is opened. The
 * company's DATA_YOL comes from the registry, and importServiceItems fills the item dataset. A
 * failing row cancels and rolls back everything.
 */
#include "import_command.h"

#include "command_failure.h"
#include "console.h"

#include "core/data_paths.h"
#include "data/company_connection.h"
#include "data/invoice_data_module.h"
#include "data/registry_data_module.h"
#include "import/sheet.h"

namespace {

QString companyDataYol(const ImportOptions& options)
{
    const core::DataPaths paths(options.dataFolder);
    RegistryDataModule registry;
    registry.setLogin(options.login.user, options.login.password);
    registry.Database.setFileName(paths.registryDatabase());
    registry.Database.connect();
    registry.Tbl_Firmalar.open();
    if (!registry.Tbl_Firmalar.locate(QStringLiteral("FIRMA_KODU"), fb::Value(options.company)))
        throw CommandFailure{QStringLiteral("Firma bulunamadı: %1").arg(options.company)};
    return registry.Tbl_Firmalar.fieldByName(QStringLiteral("DATA_YOL")).asString();
}

void importItems(const ImportOptions& options)
{
    // A bad record count fails before the file is read.
    if (const QString problem = import::recordCountProblem(options.settings.recordCount); !problem.isEmpty())
        throw CommandFailure{problem};
    import::Sheet sheet;
    try {
        sheet = import::readFirstSheet(options.file);
    } catch (const import::SheetError& e) {
        throw CommandFailure{e.message()};
    }
    InvoiceDataModule company;
    company.setLogin(options.login.user, options.login.password);
    data::connectCompanyDatabase(company.Database, core::DataPaths(options.dataFolder), companyDataYol(options));
    import::ImportResult result;
    try {
        result = import::importServiceItems(sheet, options.settings, company.Tbl_Stok_Kart);
    } catch (const import::RowFailure& failure) {
        // cancel drops the row in progress, then rollback discards the rows already posted in this
        // transaction.
        company.Tbl_Stok_Kart.cancel();
        company.Transaction.rollback();
        throw CommandFailure{failure.message() + QStringLiteral("\nHiçbir kayıt saklanmadı.")};
    }
    // The commit is reached only when importServiceItems returned without a row failure.
    company.Transaction.commit();
    out() << "Aktarılan kayıt: " << result.stored << Qt::endl;
}

} // namespace

int runImport(const ImportOptions& options)
{
    return runCommand([&] { importItems(options); });
}
