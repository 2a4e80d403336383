#pragma once

#include "printing/mail/mail_settings.h"
#include "printing/prepared_report.h"

#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace mail {

class MailJob;
struct SendResult;

// "E-posta ile Gönder": the report attached in the chosen format and sent in the
// background. The account is read from and kept in Eposta.ini, its password in the secret
// store. A failure is told inside the dialog, which stays open with what was typed.
class MailDialog : public QDialog {
    Q_OBJECT
public:
    // `subject` is offered as typed and names the attachment.
    MailDialog(report::PreparedReport report, const QString& programFolder, const QString& subject,
               QWidget* parent = nullptr);
    ~MailDialog() override;

    // What "Gönder" does; the result arrives later, unless the input is refused at once.
    void send();
    [[nodiscard]] bool isSending() const;
    // The last failure, empty when there was none.
    [[nodiscard]] QString errorText() const;

public slots:
    // While sending, "İptal" and Esc stop the sending and leave the dialog open.
    void reject() override;

private:
    QWidget* buildMessageFields(const QString& subject);
    QWidget* buildAccountFields();
    void showAccount(const MailSettings& settings);
    [[nodiscard]] MailSettings typedAccount() const;
    [[nodiscard]] QString inputProblem() const;
    void startSending();
    void setSending(bool sending);
    void sendingEnded(const SendResult& result);
    void showError(const QString& text);

    report::PreparedReport m_report;
    QString m_programFolder;
    QString m_fileBaseName;
    MailJob* m_job = nullptr;
    QLineEdit* m_recipients = nullptr;
    QLineEdit* m_subject = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QComboBox* m_format = nullptr;
    QLineEdit* m_senderName = nullptr;
    QLineEdit* m_senderAddress = nullptr;
    QLineEdit* m_server = nullptr;
    QSpinBox* m_port = nullptr;
    QComboBox* m_security = nullptr;
    QLineEdit* m_user = nullptr;
    QLineEdit* m_password = nullptr;
    QSpinBox* m_timeout = nullptr;
    QLabel* m_error = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_send = nullptr;
    QList<QWidget*> m_inputs;
};

} // namespace mail
