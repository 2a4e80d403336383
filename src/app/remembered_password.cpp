/*
 * Keeps one remembered login password in the platform credential store under a single key, and
 * rewrites a user row's password as its hash. The secret is stored as the company, a newline, the
 * user, a newline and then the password. A read for another company or user therefore yields empty
 * text rather than the stored password. Keeping a password writes under the same key whoever the
 * owner is, and forgetting removes that key whatever owner it holds.
 */
#include "app/remembered_password.h"

#include "core/ini_file.h"
#include "core/password_hash.h"
#include "core/program_settings.h"
#include "data/registry_data_module.h"
#include "platform/credential_store.h"
#include "ui/message_service.h"

namespace {

const QString kKey = QStringLiteral("giris");

QString owner(const QString& company, const QString& user)
{
    return company + QLatin1Char('\n') + user;
}

} // namespace

QString rememberedPassword(const QString& company, const QString& user)
{
    const auto stored = platform::CredentialStore::system().read(kKey);
    if (!stored)
        return {};
    // The trailing newline stops a partial user match: for company "A" and user "B" the prefix
    // "A\nB\n" is not a prefix of a secret stored for user "BC", which begins "A\nBC\n".
    const QString prefix = owner(company, user) + QLatin1Char('\n');
    return stored->startsWith(prefix) ? stored->mid(prefix.size()) : QString();
}

bool keepRememberedPassword(const QString& company, const QString& user, const QString& password)
{
    return platform::CredentialStore::system().write(kKey, owner(company, user) + QLatin1Char('\n') + password);
}

void forgetRememberedPassword()
{
    platform::CredentialStore::system().remove(kKey);
}

void tellOnceThatPasswordIsNotKept(const QString& programFolder, QWidget* parent)
{
    core::IniFile file(core::LoginSettings(programFolder).filePath());
    // The flag lives in the login settings file of the program folder. It is set only after the
    // message has been shown, so the notice appears once per folder rather than once per run.
    if (file.value(QStringLiteral("UYARI"), QStringLiteral("SIFRE_SAKLANAMADI")) == QLatin1String("True"))
        return;
    ui::MessageService::instance().information(
        QStringLiteral("Bu bilgisayarda şifre deposu bulunamadı. Firma kodu ve kullanıcı adı hatırlanacak, "
                       "şifre hatırlanmayacak."),
        QStringLiteral("Bilgi"), parent);
    file.setValue(QStringLiteral("UYARI"), QStringLiteral("SIFRE_SAKLANAMADI"), QStringLiteral("True"));
}

void rehashLegacyPassword(const fb::Value& userId, const QString& password)
{
    RegistryDataModule& registry = *registryDataModule;
    fb::Dataset& users = registry.Tbl_Kullanici;
    // The table's prior state is restored at the end: a table opened here is closed again, and one
    // that was already open is left open.
    const bool wasOpen = users.isActive();
    users.open();
    // An id that is not found leaves the row and the transaction untouched.
    if (users.locate(QStringLiteral("ID"), userId)) {
        users.edit();
        users.fieldByName(QStringLiteral("SIFRE")).setString(core::hashPassword(password));
        users.post();
        registry.Transaction.commitRetaining();
    }
    if (!wasOpen)
        users.close();
}
