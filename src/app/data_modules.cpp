/*
 * Creates the data modules once, parented to the application, and hands the registry and invoice
 * modules the login from the settings file.
 */
#include "app/data_modules.h"

#include "core/program_settings.h"
#include "data/invoice_data_module.h"
#include "data/registry_data_module.h"
#include "printing/report_data_module.h"

#include <QCoreApplication>

void createDataModules(const QString& programFolder)
{
    const core::DatabaseSettings settings(programFolder);
    QString user = settings.databaseUser();
    if (user.isEmpty())
        user = QStringLiteral("SYSDBA");
    // The password is passed on as read, even when it is empty.
    const QString password = settings.databasePassword();
    // A second call reuses the existing modules and only renews their login.
    if (!registryDataModule)
        new RegistryDataModule(qApp);
    if (!invoiceDataModule)
        new InvoiceDataModule(qApp);
    if (!reportDataModule)
        new ReportDataModule(*invoiceDataModule, programFolder, qApp);
    registryDataModule->setLogin(user, password);
    invoiceDataModule->setLogin(user, password);
}
