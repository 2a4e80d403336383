/*
 * A dialog that collects recipients, subject, text, attachment format and the SMTP account, then
 * hands a composed message to a MailJob that sends it in the background. The account fields are
 * filled from the stored settings and, when a user is set, the stored password. send checks the
 * input, saves the account, exports the attachments and starts the job, while setSending locks
 * every input. The job's progressed and finished signals drive the progress bar and sendingEnded,
 * which keeps the password and closes on success, or shows the error and leaves everything
 * editable.
 */
#include "printing/mail/mail_dialog.h"

#include "core/file_write_error.h"
#include "printing/mail/invoice_mail.h"
#include "printing/mail/mail_job.h"
#include "printing/mail/smtp_password.h"
#include "printing/report_error.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace mail {

namespace {

// The highest TCP port number; the port spin box starts at 1.
constexpr int kHighestPort = 65535;
// Upper bound of the timeout spin box, in seconds.
constexpr int kLongestTimeout = 3600;

// Names a widget and hands it back, so a field is created and named in one expression and can be
// looked up by its object name.
template <typename Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

// The job is a child of the dialog: Qt deletes it with the dialog, and its destructor cancels and
// waits for a sending under way.
MailDialog::MailDialog(report::PreparedReport report, const QString& programFolder, const QString& subject,
                       QWidget* parent)
    : QDialog(parent)
    , m_report(std::move(report))
    , m_programFolder(programFolder)
    , m_fileBaseName(subject)
    , m_job(new MailJob(this))
{
    setObjectName(QStringLiteral("MailDialog"));
    setWindowTitle(QStringLiteral("E-posta ile Gönder"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildMessageFields(subject));
    layout->addWidget(buildAccountFields());
    m_error = named(new QLabel(this), "error");
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: #b00020;"));
    m_error->hide();
    layout->addWidget(m_error);
    m_progress = named(new QProgressBar(this), "progress");
    m_progress->hide();
    layout->addWidget(m_progress);
    auto* buttons = new QDialogButtonBox(this);
    m_send = buttons->addButton(QStringLiteral("Gönder"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("İptal"), QDialogButtonBox::RejectRole);
    // accepted goes to send, not accept, so "Gönder" never closes the dialog by itself; only a
    // successful send calls accept.
    connect(buttons, &QDialogButtonBox::accepted, this, &MailDialog::send);
    connect(buttons, &QDialogButtonBox::rejected, this, &MailDialog::reject);
    layout->addWidget(buttons);
    connect(m_job, &MailJob::progressed, this, [this](qint64 sent, qint64 total) {
        // Progress is counted in KiB so large byte counts fit in int, and the maximum is at least
        // 1 so a zero total still gives a real range: 2,500,000 of 5,000,000 bytes shows 2441 of
        // 4882.
        m_progress->setMaximum(int(std::max<qint64>(total / 1024, 1)));
        m_progress->setValue(int(sent / 1024));
    });
    connect(m_job, &MailJob::finished, this, &MailDialog::sendingEnded);
    // The stored account is loaded only after every field exists.
    showAccount(readMailSettings(programFolder));
    (m_recipients->text().isEmpty() ? m_recipients : m_subject)->setFocus();
}

MailDialog::~MailDialog() = default;

QWidget* MailDialog::buildMessageFields(const QString& subject)
{
    auto* box = new QGroupBox(QStringLiteral("İleti"), this);
    auto* form = new QFormLayout(box);
    m_recipients = named(new QLineEdit(box), "recipients");
    m_recipients->setPlaceholderText(QStringLiteral("ad@ornek.com.tr; ikinci@ornek.com.tr"));
    m_subject = named(new QLineEdit(subject, box), "subject");
    m_text = named(new QPlainTextEdit(box), "text");
    m_format = named(new QComboBox(box), "format");
    for (const report::ExportFilter& filter : report::exportFilters())
        m_format->addItem(filter.caption, QVariant::fromValue(int(filter.format)));
    form->addRow(QStringLiteral("Alıcı(lar):"), m_recipients);
    form->addRow(QStringLiteral("Konu:"), m_subject);
    form->addRow(QStringLiteral("Mesaj:"), m_text);
    form->addRow(QStringLiteral("Ek biçimi:"), m_format);
    // m_inputs gathers every field that setSending enables and disables together.
    m_inputs << m_recipients << m_subject << m_text << m_format;
    return box;
}

QWidget* MailDialog::buildAccountFields()
{
    auto* box = new QGroupBox(QStringLiteral("Gönderen ve Sunucu"), this);
    auto* form = new QFormLayout(box);
    m_senderName = named(new QLineEdit(box), "senderName");
    m_senderAddress = named(new QLineEdit(box), "senderAddress");
    m_server = named(new QLineEdit(box), "server");
    m_port = named(new QSpinBox(box), "port");
    m_port->setRange(1, kHighestPort);
    m_security = named(new QComboBox(box), "security");
    m_security->addItem(QStringLiteral("Yok"), int(Security::None));
    m_security->addItem(QStringLiteral("STARTTLS"), int(Security::StartTls));
    m_security->addItem(QStringLiteral("SSL/TLS"), int(Security::Ssl));
    m_user = named(new QLineEdit(box), "user");
    m_user->setPlaceholderText(QStringLiteral("boş: giriş yapılmaz"));
    m_password = named(new QLineEdit(box), "password");
    m_password->setEchoMode(QLineEdit::Password);
    m_timeout = named(new QSpinBox(box), "timeout");
    m_timeout->setRange(1, kLongestTimeout);
    m_timeout->setSuffix(QStringLiteral(" sn"));
    form->addRow(QStringLiteral("Gönderen adı:"), m_senderName);
    form->addRow(QStringLiteral("Gönderen adresi:"), m_senderAddress);
    form->addRow(QStringLiteral("SMTP sunucusu:"), m_server);
    form->addRow(QStringLiteral("Port:"), m_port);
    form->addRow(QStringLiteral("Güvenlik:"), m_security);
    form->addRow(QStringLiteral("Kullanıcı:"), m_user);
    form->addRow(QStringLiteral("Şifre:"), m_password);
    form->addRow(QStringLiteral("Zaman aşımı:"), m_timeout);
    m_inputs << m_senderName << m_senderAddress << m_server << m_port << m_security << m_user << m_password
             << m_timeout;
    return box;
}

void MailDialog::showAccount(const MailSettings& settings)
{
    m_senderName->setText(settings.senderName);
    m_senderAddress->setText(settings.senderAddress);
    m_server->setText(settings.server);
    m_port->setValue(settings.port);
    m_security->setCurrentIndex(m_security->findData(int(settings.security)));
    m_user->setText(settings.user);
    // The password is only looked up when a user is stored; without a user no login is made and
    // the field stays empty.
    if (!settings.user.isEmpty())
        m_password->setText(storedSmtpPassword(settings));
    m_timeout->setValue(settings.timeoutSeconds);
}

// The password is not part of MailSettings; it is read from its field where it is needed.
MailSettings MailDialog::typedAccount() const
{
    MailSettings settings;
    settings.senderName = m_senderName->text().trimmed();
    settings.senderAddress = m_senderAddress->text().trimmed();
    settings.server = m_server->text().trimmed();
    settings.port = m_port->value();
    settings.security = Security(m_security->currentData().toInt());
    settings.user = m_user->text().trimmed();
    settings.timeoutSeconds = m_timeout->value();
    return settings;
}

// Returns the first problem in field order, or an empty string when the input may be sent; port
// and timeout need no check because their spin boxes bound them.
QString MailDialog::inputProblem() const
{
    const QStringList recipients = splitAddresses(m_recipients->text());
    if (recipients.isEmpty())
        return QStringLiteral("Alıcı adresini yazın.");
    for (const QString& recipient : recipients)
        if (!isMailAddress(recipient))
            return QStringLiteral("Alıcı adresi geçersiz: %1").arg(recipient);
    if (!isMailAddress(m_senderAddress->text().trimmed()))
        return QStringLiteral("Gönderen adresini ad@alan biçiminde yazın.");
    if (m_server->text().trimmed().isEmpty())
        return QStringLiteral("SMTP sunucusunun adını yazın.");
    return {};
}

void MailDialog::send()
{
    // A second "Gönder" while a job runs is ignored; the button is disabled then as well.
    if (isSending())
        return;
    if (const QString problem = inputProblem(); !problem.isEmpty()) {
        showError(problem);
        return;
    }
    // Failures exporting the attachments or writing Eposta.ini are shown in the dialog; any other
    // exception passes to the caller.
    try {
        startSending();
    } catch (const report::ReportError& e) {
        showError(e.message());
    } catch (const core::FileWriteError& e) {
        showError(e.message());
    }
}

void MailDialog::startSending()
{
    const MailSettings settings = typedAccount();
    // The account is saved before the export and the sending, so it is kept even when either of
    // them fails.
    writeMailSettings(m_programFolder, settings);
    MailMessage message;
    message.senderName = settings.senderName;
    message.senderAddress = settings.senderAddress;
    message.recipients = splitAddresses(m_recipients->text());
    message.subject = m_subject->text().trimmed();
    message.text = m_text->toPlainText();
    const auto format = report::ExportFormat(m_format->currentData().toInt());
    // Attachments come from the dialog's own copy of the report and are named after the subject
    // given at construction, not the subject as edited.
    message.attachments = reportAttachments(m_report, format, m_fileBaseName);
    // Only once the export has succeeded is an earlier error cleared and the form locked; an
    // export failure leaves the form editable.
    m_error->hide();
    setSending(true);
    // Without a user no password is passed, even if one was typed; the message bytes are composed
    // here, stamped with the local time.
    m_job->start(settings, settings.user.isEmpty() ? QString() : m_password->text(), message.recipients,
                 composeMessage(message, QDateTime::currentDateTime()));
}

bool MailDialog::isSending() const
{
    return m_job->isRunning();
}

QString MailDialog::errorText() const
{
    return m_error->isHidden() ? QString() : m_error->text();
}

void MailDialog::reject()
{
    if (isSending()) {
        // Cancelling only asks the job to stop; the dialog stays open until finished arrives and
        // sendingEnded shows the cancellation.
        m_job->cancel();
        return;
    }
    QDialog::reject();
}

void MailDialog::setSending(bool sending)
{
    for (QWidget* input : std::as_const(m_inputs))
        input->setEnabled(!sending);
    m_send->setEnabled(!sending);
    m_progress->setVisible(sending);
    // A 0..0 range makes the bar a busy indicator until the first progressed signal sets a real
    // maximum.
    m_progress->setRange(0, 0);
}

void MailDialog::sendingEnded(const SendResult& result)
{
    setSending(false);
    switch (result.outcome) {
    case SendOutcome::Sent: {
        // The password is kept only after a successful send and only when a user is set, so a
        // password that failed is not stored.
        const MailSettings settings = typedAccount();
        if (!settings.user.isEmpty())
            keepSmtpPassword(settings, m_password->text());
        accept();
        return;
    }
    // After a cancel or a failure the dialog stays open with everything still typed, so the user
    // can correct it and send again.
    case SendOutcome::Cancelled: showError(QStringLiteral("Gönderim iptal edildi; e-posta gönderilmedi.")); return;
    case SendOutcome::Failed: showError(result.error); return;
    }
}

void MailDialog::showError(const QString& text)
{
    m_error->setText(text);
    m_error->show();
}

} // namespace mail
