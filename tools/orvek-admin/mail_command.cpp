/*
 * Sends one stored invoice as an e-mail attachment. The SMTP account is read from the program
 * folder's mail settings and checked, then the password is taken from the environment and the
 * recipients are split and checked. Only after that is the invoice prepared from the database and
 * rendered in the chosen format. Each failed check throws CommandFailure, and runMail hands the
 * whole sequence to runCommand, whose result is the exit code.
 */
#include "mail_command.h"

#include "command_failure.h"
#include "console.h"

#include "printing/mail/invoice_mail.h"
#include "printing/mail/mail_settings.h"
#include "printing/mail/smtp_client.h"

#include <QDateTime>

namespace {

const char* const kPasswordVariable = "ORVEK_SMTP_PASSWORD";

// Reads the account and stops with the settings file's path in the message if the server is blank
// or the sender address fails isMailAddress; a missing file reads as blank settings here.
mail::MailSettings accountOf(const QString& programFolder)
{
    const mail::MailSettings settings = mail::readMailSettings(programFolder);
    const QString file = mail::mailSettingsPath(programFolder);
    if (settings.server.isEmpty())
        throw CommandFailure{QStringLiteral("%1 dosyasının [SMTP] bölümünde Sunucu yazılı değil.").arg(file)};
    if (!mail::isMailAddress(settings.senderAddress))
        throw CommandFailure{
            QStringLiteral("%1 dosyasının [SMTP] bölümünde GonderenAdresi geçerli bir adres değil.").arg(file)};
    return settings;
}

// Splits the typed list into addresses; an empty result or any one bad address stops the command,
// naming the first bad one found.
QStringList recipientsOf(const QString& typed)
{
    const QStringList recipients = mail::splitAddresses(typed);
    if (recipients.isEmpty())
        throw CommandFailure{QStringLiteral("Alıcı adresi verilmedi (--to).")};
    for (const QString& recipient : recipients)
        if (!mail::isMailAddress(recipient))
            throw CommandFailure{QStringLiteral("Alıcı adresi geçersiz: %1").arg(recipient)};
    return recipients;
}

void sendInvoice(const MailOptions& options)
{
    // The format is resolved first, so an unknown --format fails before any settings file or
    // database is touched.
    const report::ExportFormat format = exportFormatNamed(options.invoice.format);
    const mail::MailSettings settings = accountOf(options.invoice.programFolder);
    const QString password = qEnvironmentVariable(kPasswordVariable);
    // A password is demanded only when the settings name a user; with no user an empty password is
    // passed on, so a server without login needs no environment variable.
    if (!settings.user.isEmpty() && password.isEmpty())
        throw CommandFailure{QStringLiteral("SMTP kullanıcısı %1 için şifre %2 ortam değişkeninde verilmeli.")
                                 .arg(settings.user, QString::fromLatin1(kPasswordVariable))};
    mail::MailMessage message;
    // Recipients are checked here, before prepareStoredInvoice, so a mistyped address fails
    // without opening the database.
    message.recipients = recipientsOf(options.to);
    message.senderName = settings.senderName;
    message.senderAddress = settings.senderAddress;
    const PreparedInvoice invoice = prepareStoredInvoice(options.invoice);
    // Without --subject the invoice's title becomes the subject.
    message.subject = options.subject.value_or(invoice.title);
    message.attachments = mail::reportAttachments(invoice.report, format, invoice.title);
    const mail::SendResult result = mail::sendMessage(settings, password, message.recipients,
                                                      mail::composeMessage(message, QDateTime::currentDateTime()));
    // Any outcome other than Sent ends the command with the error text the client returned.
    if (result.outcome != mail::SendOutcome::Sent)
        throw CommandFailure{result.error};
    out() << "Gönderildi: " << message.recipients.join(QStringLiteral(", ")) << Qt::endl;
}

} // namespace

int runMail(const MailOptions& options)
{
    return runCommand([&] { sendInvoice(options); });
}
