/*
 * Builds the database login from the option, then the environment variable, then the settings file
 * beside the program, and finally built-in defaults.
 */
#include "database_login.h"

#include "core/program_settings.h"

namespace {

const QString kDefaultUser = QStringLiteral("SYSDBA");
const QString kDefaultPassword = QStringLiteral("sandpiper");
const char* const kPasswordVariable = "ORVEK_DB_PASSWORD";

} // namespace

admin::DatabaseLogin databaseLogin(const QString& userOption, const QString& programFolder)
{
    const core::DatabaseSettings settings(programFolder);
    admin::DatabaseLogin login{userOption, qEnvironmentVariable(kPasswordVariable)};
    if (login.user.isEmpty())
        login.user = settings.databaseUser();
    if (login.user.isEmpty())
        login.user = kDefaultUser;
    // An ORVEK_DB_PASSWORD that is set but empty still counts: it is used as an empty password,
    // and neither the settings file nor the default replaces it.
    if (!qEnvironmentVariableIsSet(kPasswordVariable))
        login.password = settings.databasePassword();
    if (login.password.isEmpty() && !qEnvironmentVariableIsSet(kPasswordVariable))
        login.password = kDefaultPassword;
    return login;
}
