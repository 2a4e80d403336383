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
    const QString password = settings.databasePassword();
    if (!Frm_DataModule_Firma)
        new TFrm_DataModule_Firma(qApp);
    if (!Frm_DataModule)
        new TFrm_DataModule(qApp);
    if (!Frm_DataModule_Rapor)
        new TFrm_DataModule_Rapor(*Frm_DataModule, programFolder, qApp);
    Frm_DataModule_Firma->setLogin(user, password);
    Frm_DataModule->setLogin(user, password);
}
