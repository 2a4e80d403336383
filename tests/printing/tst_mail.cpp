/*
 * Tests the e-mail path of the preview. It covers reading and writing the SMTP settings file,
 * MailDialog's input checks and errors, and real sending to a LocalSmtpServer on the loopback
 * address, which reports each received message as a JSON object. A MemoryCredentialStore serves as
 * the system credential store for the whole run, so a password kept through keepSmtpPassword is
 * found again in-process. One three-page invoice prepared in initTestCase is the report every
 * dialog sends. Sending runs in the background: slots call send() and then wait until isSending()
 * turns false.
 */
#include "local_smtp_server.h"
#include "printing/mail/mail_dialog.h"
#include "printing/mail/mail_settings.h"
#include "printing/mail/smtp_password.h"
#include "printing/preview_window.h"
#include "printing/report_export.h"
#include "printing/template_reader.h"
#include "sample_invoice.h"
#include "support/memory_credential_store.h"
#include "support/scripted_message_service.h"

#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

using namespace mail;

namespace {

// kUser and kPassword are the login that the authenticating server instances accept.
const QString kUser = QStringLiteral("klinik");
const QString kPassword = QStringLiteral("Gizli-Şifre1");
const QString kSenderName = QStringLiteral("Şifa Fizik Tedavi Merkezi");
const QString kSenderAddress = QStringLiteral("fatura@sifa.example");

report::PreparedReport threePageInvoice()
{
    report::ReportEngine engine;
    engine.setTemplate(report::readTemplateFile(sample_invoice::defaultTemplatePath()));
    // 75 lines fill exactly three pages with the default template, which initTestCase asserts.
    sample_invoice::supply(engine, sample_invoice::manyLines(75));
    return engine.prepare();
}

void typeInto(MailDialog& dialog, const char* field, const QString& text)
{
    auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(field));
    // A failing QVERIFY returns only from this helper, not from the calling slot.
    QVERIFY(edit);
    edit->setText(text);
}

QString typed(MailDialog& dialog, const char* field)
{
    return dialog.findChild<QLineEdit*>(QString::fromLatin1(field))->text();
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A PDF carries the second it was made in; all else must match byte for byte.
QByteArray withoutCreationDate(QByteArray bytes)
{
    // Removes every /CreationDate (D:…) entry, so two exports of the same report can be compared
    // byte for byte.
    static const QRegularExpression date(QStringLiteral("/CreationDate \\(D:[0-9Z+'-]*\\)"));
    return QString::fromLatin1(bytes).remove(date).toLatin1();
}

void writeIni(const QString& programFolder, const QByteArray& text)
{
    // The settings file lives under Ayarlar in the program folder, at the path mailSettingsPath
    // gives; any existing file is truncated.
    QDir().mkpath(programFolder + QStringLiteral("/Ayarlar"));
    QFile file(mailSettingsPath(programFolder));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

} // namespace

// "E-posta ile Gönder" against a real SMTP server on this machine.
class tst_mail : public QObject {
    Q_OBJECT

    MailSettings account(quint16 port, const QString& user = {}) const
    {
        MailSettings settings;
        settings.server = QStringLiteral("127.0.0.1");
        settings.port = port;
        settings.user = user;
        settings.senderName = kSenderName;
        settings.senderAddress = kSenderAddress;
        return settings;
    }

    static bool waitUntilDone(MailDialog& dialog)
    {
        // Processes events while polling for up to 60 seconds; it gives false if sending is still
        // running then.
        return QTest::qWaitFor([&] { return !dialog.isSending(); }, 60000);
    }

private slots:
    void initTestCase()
    {
        // setSystem installs the member store; cleanupTestCase clears it so nothing points at the
        // store once the test object goes.
        platform::CredentialStore::setSystem(&m_store);
        m_invoice = threePageInvoice();
        QCOMPARE(m_invoice.pages.size(), size_t(3));
    }

    void cleanupTestCase() { platform::CredentialStore::setSystem(nullptr); }

    void settingsFileIsReadWithDefaults_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("security");
        QTest::addColumn<int>("timeout");

        // clang-format off
        QTest::newRow("no file")         << QByteArray()                                                  << 25  << int(Security::None)     << 60;
        // Upper-case "SSL" is accepted. Unparseable ports, ports above 65535, the unknown value
        // "tls" and timeouts of 0 or below all fall back to port 25, no security and 60 seconds.
        QTest::newRow("all given")       << QByteArray("[SMTP]\nPort=587\nGuvenlik=starttls\nZamanAsimi=15\n") << 587 << int(Security::StartTls) << 15;
        QTest::newRow("ssl, upper case") << QByteArray("[SMTP]\nPort=465\nGuvenlik=SSL\n")               << 465 << int(Security::Ssl)      << 60;
        QTest::newRow("nonsense")        << QByteArray("[SMTP]\nPort=abc\nGuvenlik=tls\nZamanAsimi=0\n")  << 25  << int(Security::None)     << 60;
        QTest::newRow("port too high")   << QByteArray("[SMTP]\nPort=70000\nZamanAsimi=-5\n")             << 25  << int(Security::None)     << 60;
        // clang-format on
    }

    void settingsFileIsReadWithDefaults()
    {
        QFETCH(QByteArray, ini);
        QFETCH(int, port);
        QFETCH(int, security);
        QFETCH(int, timeout);
        QTemporaryDir program;
        // The "no file" row writes nothing, so all three values must come from defaults.
        if (!ini.isEmpty())
            writeIni(program.path(), ini);

        const MailSettings settings = readMailSettings(program.path());

        QCOMPARE(settings.port, port);
        QCOMPARE(int(settings.security), security);
        QCOMPARE(settings.timeoutSeconds, timeout);
    }

    void settingsAreWrittenWithoutThePassword()
    {
        QTemporaryDir program;
        MailSettings settings = account(2525, kUser);
        settings.security = Security::Ssl;
        writeMailSettings(program.path(), settings);
        // The round trip must give equal settings. The file must hold the [SMTP] section, the
        // security written as lower-case "ssl" and the user name.
        QCOMPARE(readMailSettings(program.path()), settings);
        const QByteArray file = fileBytes(mailSettingsPath(program.path()));
        QVERIFY2(file.contains("[SMTP]") && file.contains("Guvenlik=ssl") && file.contains("Kullanici=klinik"),
                 file.constData());
    }

    // The whole road: the menu of the preview, the dialog, the server and the notice.
    void sendsFromThePreview()
    {
        LocalSmtpServer server;
        QVERIFY(server.isReady());
        QTemporaryDir program;
        writeMailSettings(program.path(), account(server.port()));
        PreviewWindow preview(m_invoice);
        preview.setMailDefaults(program.path(), QStringLiteral("Fatura A 000123"));
        ui::ScriptedMessageService messages;
        // Runs inside the dialog's own event loop; a failure closes the dialog, so the test never hangs.
        QTimer operate;
        // Each tick does nothing while the dialog is absent, hidden or sending. It types the
        // recipient and sends only while the field is empty, so the send happens once.
        connect(&operate, &QTimer::timeout, &preview, [&] {
            auto* dialog = preview.findChild<MailDialog*>();
            if (!dialog || !dialog->isVisible() || dialog->isSending())
                return;
            if (!dialog->errorText().isEmpty())
                dialog->reject();
            else if (typed(*dialog, "recipients").isEmpty()) {
                typeInto(*dialog, "recipients", QStringLiteral("kurum@sgk.example"));
                dialog->send();
            }
        });
        operate.start(50);
        QAction* send = nullptr;
        for (QMenu* menu : preview.findChildren<QMenu*>())
            for (QAction* action : menu->actions())
                if (action->text() == QStringLiteral("E-posta ile Gönder"))
                    send = action;
        QVERIFY(send);

        // The checks below expect the mail already received as soon as trigger() returns, so the
        // dialog has finished by then.
        send->trigger();

        QCOMPARE(server.received().size(), 1);
        QCOMPARE(server.received().first()["subject"].toString(), QStringLiteral("Fatura A 000123"));
        // ScriptedMessageService records the notice shown after success; exactly one is expected.
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.messages().first().text, QStringLiteral("E-posta gönderildi."));
    }

    void sendsTheInvoiceAttached_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("type");

        // Images give one attachment per page, numbered from 1. A saved report is sent as a
        // generic binary type.
        QTest::newRow("pdf") << int(report::ExportFormat::Pdf) << QStringList{"Fatura_A_000123.pdf"}
                             << "application/pdf";
        QTest::newRow("png, a picture per page")
            << int(report::ExportFormat::Png)
            << QStringList{"Fatura_A_000123_1.png", "Fatura_A_000123_2.png", "Fatura_A_000123_3.png"} << "image/png";
        QTest::newRow("saved report") << int(report::ExportFormat::SavedReport) << QStringList{"Fatura_A_000123.ofr"}
                                      << "application/octet-stream";
    }

    // The settings come from Eposta.ini and the password from the secret store; what the
    // server receives is read by another program's parser.
    void sendsTheInvoiceAttached()
    {
        QFETCH(int, format);
        QFETCH(QStringList, files);
        QFETCH(QString, type);
        // This server accepts only the kUser/kPassword login.
        LocalSmtpServer server({kUser, kPassword});
        QVERIFY(server.isReady());
        QTemporaryDir program;
        writeMailSettings(program.path(), account(server.port(), kUser));
        // With the password stored beforehand, the dialog must fill it in itself; PDF is the
        // preselected format.
        QVERIFY(keepSmtpPassword(account(server.port(), kUser), kPassword));
        const QString subject =
            QStringLiteral("Fatura A 000123 — Şişli Çağrı Merkezi ödemesi için uzun bir konu: ĞÜŞİÖÇ ğüşıöç");
        const QString text = QStringLiteral("Sayın İlgili,\nFaturamız ektedir.\n\nİyi çalışmalar.\n");

        MailDialog dialog(m_invoice, program.path(), QStringLiteral("Fatura A 000123"));
        QCOMPARE(typed(dialog, "password"), kPassword);
        QCOMPARE(dialog.findChild<QComboBox*>(QStringLiteral("format"))->currentText(), QStringLiteral("PDF dosyası"));
        // A "; "-separated list must reach the server as two separate RCPT TO addresses.
        typeInto(dialog, "recipients", QStringLiteral("muhasebe@sgk.example; fatura@kurum.example"));
        typeInto(dialog, "subject", subject);
        dialog.findChild<QPlainTextEdit*>(QStringLiteral("text"))->setPlainText(text);
        auto* formats = dialog.findChild<QComboBox*>(QStringLiteral("format"));
        // The combo box items carry the ExportFormat value as an int, so findData picks the row's
        // format.
        formats->setCurrentIndex(formats->findData(format));
        dialog.send();
        QVERIFY(waitUntilDone(dialog));

        QVERIFY2(dialog.errorText().isEmpty(), qPrintable(dialog.errorText()));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const QList<QJsonObject> received = server.received();
        QCOMPARE(received.size(), 1);
        const QJsonObject& mail = received.first();
        QCOMPARE(mail["subject"].toString(), subject);
        QCOMPARE(mail["from"].toString(), QStringLiteral("%1 <%2>").arg(kSenderName, kSenderAddress));
        QCOMPARE(mail["mail_from"].toString(), kSenderAddress);
        QCOMPARE(mail["rcpt_tos"].toArray().toVariantList(),
                 QVariantList({QStringLiteral("muhasebe@sgk.example"), QStringLiteral("fatura@kurum.example")}));
        // Line ends arrive as CRLF and are turned back into LF before comparing.
        QCOMPARE(mail["text"].toString().replace(QStringLiteral("\r\n"), QStringLiteral("\n")), text);
        // defects is the receiving parser's list of problems found in the message; none are
        // allowed.
        QCOMPARE(mail["defects"].toArray().size(), 0);
        QTemporaryDir exported;
        // The same format is exported locally under the expected name, so each attachment can be
        // compared with a file made directly.
        const auto& filter = *std::find_if(report::exportFilters().begin(), report::exportFilters().end(),
                                           [&](const auto& f) { return int(f.format) == format; });
        report::exportReport(m_invoice, filter.format,
                             exported.filePath(QStringLiteral("Fatura_A_000123.") + filter.suffix));
        const QJsonArray attachments = mail["attachments"].toArray();
        QCOMPARE(attachments.size(), files.size());
        for (int i = 0; i < files.size(); ++i) {
            const QJsonObject attachment = attachments[i].toObject();
            QCOMPARE(attachment["filename"].toString(), files[i]);
            QCOMPARE(attachment["type"].toString(), type);
            // Attachments must come in page order, each decoded from base64 and equal to the local
            // export apart from its PDF creation date.
            QVERIFY2(withoutCreationDate(QByteArray::fromBase64(attachment["bytes"].toString().toLatin1()))
                         == withoutCreationDate(fileBytes(exported.filePath(files[i]))),
                     qPrintable(files[i]));
        }
    }

    void refusalsKeepTheDialogOpen_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<int>("listener"); // 0 aiosmtpd, 1 nobody, 2 a server that never answers
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<QString>("error");

        // clang-format off
        QTest::newRow("wrong password")    << "127.0.0.1"   << 0 << kUser << "yanlış" << "a@b.example"   << "kullanıcı adını veya şifreyi kabul etmedi";
        QTest::newRow("no login")          << "127.0.0.1"   << 0 << ""    << ""       << "a@b.example"   << "kullanıcı girişi istiyor";
        QTest::newRow("refused recipient") << "127.0.0.1"   << 0 << kUser << kPassword << "red@b.example" << "alıcı adresini kabul etmedi (yanıt 550)";
        QTest::newRow("nobody listening")  << "127.0.0.1"   << 1 << ""    << ""       << "a@b.example"   << "sunucusuna bağlanılamadı: 127.0.0.1";
        QTest::newRow("unknown host")      << "yok.invalid" << 1 << ""    << ""       << "a@b.example"   << "sunucusu bulunamadı: yok.invalid";
        QTest::newRow("silent server")     << "127.0.0.1"   << 2 << ""    << ""       << "a@b.example"   << "1 saniye içinde yanıt vermedi";
        // clang-format on
    }

    void refusalsKeepTheDialogOpen()
    {
        QFETCH(QString, server);
        QFETCH(int, listener);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, recipient);
        QFETCH(QString, error);
        std::optional<LocalSmtpServer> smtp;
        std::optional<SilentListener> silent;
        // A port nobody listens on serves rows of kind 1; kinds 0 and 2 replace it with their
        // server's port.
        quint16 port = LocalSmtpServer::freePort();
        if (listener == 0) {
            smtp.emplace(QStringList{kUser, kPassword});
            QVERIFY(smtp->isReady());
            port = smtp->port();
        } else if (listener == 2) {
            silent.emplace();
            port = silent->port();
        }
        QTemporaryDir program;
        MailSettings settings = account(port, user);
        settings.server = server;
        // The one-second timeout keeps the silent-server row short and sets the "1 saniye" in its
        // expected message.
        settings.timeoutSeconds = 1;
        writeMailSettings(program.path(), settings);

        MailDialog dialog(m_invoice, program.path(), QStringLiteral("Fatura A 000123"));
        typeInto(dialog, "recipients", recipient);
        typeInto(dialog, "password", password);
        dialog.send();
        QVERIFY(waitUntilDone(dialog));

        // Each failure must leave the dialog open and not accepted, keep what was typed, re-enable
        // the fields and deliver no mail.
        QVERIFY2(dialog.errorText().contains(error), qPrintable(dialog.errorText()));
        QCOMPARE(dialog.result(), 0);
        QCOMPARE(typed(dialog, "recipients"), recipient);
        QCOMPARE(typed(dialog, "password"), password);
        QVERIFY(dialog.findChild<QLineEdit*>(QStringLiteral("recipients"))->isEnabled());
        if (smtp)
            QCOMPARE(smtp->received().size(), 0);
        // A password the server refused is not kept.
        QVERIFY(storedSmtpPassword(settings) != QStringLiteral("yanlış"));
    }

    void cancelStopsTheSending()
    {
        SilentListener silent;
        QVERIFY(silent.port() != 0);
        QTemporaryDir program;
        writeMailSettings(program.path(), account(silent.port()));
        MailDialog dialog(m_invoice, program.path(), QStringLiteral("Fatura"));
        typeInto(dialog, "recipients", QStringLiteral("a@b.example"));
        dialog.send();
        // The silent listener never answers, so sending is still underway here and the fields are
        // locked.
        QVERIFY(dialog.isSending());
        QVERIFY(!dialog.findChild<QLineEdit*>(QStringLiteral("recipients"))->isEnabled());

        // reject() during sending cancels it. The dialog then reports the cancellation, stays
        // unaccepted and unlocks the fields, keeping the recipient.
        dialog.reject();
        QVERIFY(waitUntilDone(dialog));

        QVERIFY2(dialog.errorText().contains(QStringLiteral("iptal edildi")), qPrintable(dialog.errorText()));
        QCOMPARE(dialog.result(), 0);
        QCOMPARE(typed(dialog, "recipients"), QStringLiteral("a@b.example"));
        QVERIFY(dialog.findChild<QLineEdit*>(QStringLiteral("recipients"))->isEnabled());
    }

    void typedInputIsCheckedFirst_data()
    {
        QTest::addColumn<QString>("recipients");
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("error");

        // clang-format off
        QTest::newRow("no recipient")        << " ; "                  << kSenderAddress << "127.0.0.1" << "Alıcı adresini yazın";
        QTest::newRow("half an address")     << "a@b.example, ali@"    << kSenderAddress << "127.0.0.1" << "Alıcı adresi geçersiz: ali@";
        QTest::newRow("name with a space")   << "ali veli@b.example"   << kSenderAddress << "127.0.0.1" << "Alıcı adresi geçersiz";
        QTest::newRow("no sender")           << "a@b.example"          << ""             << "127.0.0.1" << "Gönderen adresini";
        QTest::newRow("no server")           << "a@b.example"          << kSenderAddress << "  "        << "SMTP sunucusunun adını";
        // clang-format on
    }

    void typedInputIsCheckedFirst()
    {
        QFETCH(QString, recipients);
        QFETCH(QString, sender);
        QFETCH(QString, server);
        QFETCH(QString, error);
        QTemporaryDir program;
        MailDialog dialog(m_invoice, program.path(), QStringLiteral("Fatura"));
        typeInto(dialog, "recipients", recipients);
        typeInto(dialog, "senderAddress", sender);
        typeInto(dialog, "server", server);

        dialog.send();

        // Invalid input stops send() at once, and the settings file is not written.
        QVERIFY(!dialog.isSending());
        QVERIFY2(dialog.errorText().contains(error), qPrintable(dialog.errorText()));
        QVERIFY(!QFile::exists(mailSettingsPath(program.path())));
    }

private:
    // The store registered in initTestCase; it must stay alive until cleanupTestCase clears the
    // registration.
    platform::MemoryCredentialStore m_store;
    report::PreparedReport m_invoice;
};

QTEST_MAIN(tst_mail)
#include "tst_mail.moc"
