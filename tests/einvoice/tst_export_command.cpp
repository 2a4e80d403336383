/*
 * Tests exportCurrentInvoice against a real registry database and a real company database. A
 * zero-delay timer fills in or cancels the modal export dialog, a scripted message service records
 * what is shown and answers the open-folder question, and a recording shell captures the folder
 * that gets opened. Each row checks the message, whether the file exists, the ETTN stored on the
 * header and, when a file was written, values read back from the UBL document.
 */
#include "data/fb/statement.h"
#include "einvoice/electronic_invoice_command.h"
#include "einvoice/export_dialog.h"
#include "platform/shell.h"
#include "support/company_fixture.h"
#include "support/registry_fixture.h"
#include "support/scripted_message_service.h"
#include "ubl_values.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Keeps the folders it is asked to open.
class RecordingShell final : public platform::Shell {
public:
    // While it exists it is installed as the system shell, and the destructor removes it so no
    // later code reaches a destroyed object.
    RecordingShell() { platform::Shell::setSystem(this); }
    ~RecordingShell() override { platform::Shell::setSystem(nullptr); }
    // Records the URL and reports success without opening anything.
    bool open(const QUrl& url) override
    {
        opened << url;
        return true;
    }
    QList<QUrl> opened;
};

} // namespace

// "e-Arşiv / e-Fatura XML" of the main window and the preview: the profile and the file
// asked for, the list of what is missing before anything is written, the folder offered.
class TestExportCommand : public QObject {
    Q_OBJECT

private slots:
    void exportsTheCurrentInvoice_data();
    void exportsTheCurrentInvoice();
    void noInvoiceNoDialog();

private:
    // Answers the dialog once it is up: profile index and file, or cancels with -1.
    static void answerDialog(int profile, const QString& file);
};

// The zero-delay timer fires only once an event loop runs, which here is the modal dialog's own
// loop. So this has to be called before the export starts. Profile index 0 gives EARSIVFATURA and
// 1 gives TEMELFATURA.
void TestExportCommand::answerDialog(int profile, const QString& file)
{
    QTimer::singleShot(0, [profile, file] {
        auto* dialog = qobject_cast<einvoice::ExportDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        if (profile < 0) {
            buttons->button(QDialogButtonBox::Cancel)->click();
            return;
        }
        dialog->findChild<QComboBox*>(QStringLiteral("profileCombo"))->setCurrentIndex(profile);
        dialog->findChild<QLineEdit*>(QStringLiteral("fileEdit"))->setText(file);
        buttons->button(QDialogButtonBox::Ok)->click();
    });
}

void TestExportCommand::exportsTheCurrentInvoice_data()
{
    QTest::addColumn<QString>("sellerNumber");
    QTest::addColumn<int>("profile");
    QTest::addColumn<bool>("openFolder");
    QTest::addColumn<QString>("message"); // the start of the one message shown
    QTest::addColumn<bool>("written");

    // clang-format off
    QTest::newRow("e-Arşiv, folder opened") << "3880003388" << 0 << true  << "Fatura yazıldı:" << true;
    QTest::newRow("e-Fatura, folder not opened") << "3880003388" << 1 << false << "Fatura yazıldı:" << true;
    // With no seller VKN, the one message lists what has to be completed and no file is written.
    QTest::newRow("seller without VKN") << "" << 0 << false
        << "Fatura e-Arşiv / e-Fatura olarak aktarılamadı; önce şunları tamamlayın:\n\n"
           "- Firmanın vergi numarası girilmemiş (Firma Tanımları)." << false;
    // When the dialog is cancelled, no message is shown and no file is written.
    QTest::newRow("cancelled") << "3880003388" << -1 << false << "" << false;
    // clang-format on
}

void TestExportCommand::exportsTheCurrentInvoice()
{
    QFETCH(QString, sellerNumber);
    QFETCH(int, profile);
    QFETCH(bool, openFolder);
    QFETCH(QString, message);
    QFETCH(bool, written);
    RegistryFixture registry;
    // The seller is inserted first, and Tbl_Firmalar is opened after it so the new row is
    // included.
    fb::Statement(registry.module.Database, registry.module.Transaction,
                  QStringLiteral("INSERT INTO FIRMA_TANIM (FIRMA_KODU, UNVANI, VERGI_NO, VERGI_DAIRESI, ILCE, IL) "
                                 "VALUES ('DEMO', 'Demo Klinik', '%1', 'Çankaya', 'Çankaya', 'Ankara')")
                      .arg(sellerNumber),
                  fb::Statement::Parameters::Raw)
        .execute({});
    registry.module.Tbl_Firmalar.open();
    CompanyFixture f;
    // Adds customer 1 and a definitions row with series DMO, which the header then uses.
    for (const char* sql : {"INSERT INTO CARI_KART (ID, UNVANI, VERGI_NO, VERGI_DAIRESI, IL, ILCE) "
                            "VALUES (1, 'Sosyal Güvenlik Kurumu', '9000068418', 'Çankaya', 'Ankara', 'Çankaya')",
                            "INSERT INTO TANIMLAR (SERI) VALUES ('DMO')"})
        fb::Statement(f.module.Database, f.module.Transaction, QString::fromUtf8(sql), fb::Statement::Parameters::Raw)
            .execute({});
    const qint64 header = f.addHeader();
    fb::Dataset& headers = f.module.Tbl_Fatura_Ust;
    headers.edit();
    headers.fieldByName(QStringLiteral("CARI_KART_ID")).setInteger(1);
    // Two at 150 is 300. The 10 % discount and the 10 % VAT together give the payable 297.00
    // checked below.
    f.addLine(header, QStringLiteral("2"), QStringLiteral("150"), QStringLiteral("10"), QStringLiteral("10"),
              QStringLiteral("520.030"));
    // Typed in the main window and not yet stored: the document carries it.
    headers.edit();
    // This value is left unposted on purpose, and the export has to store it and also put it in
    // the document.
    headers.fieldByName(QStringLiteral("SEVK_NO")).setString(QStringLiteral("S-9"));

    ui::ScriptedMessageService messages;
    // The scripted answer to the open-folder question is openFolder.
    messages.answer(openFolder);
    RecordingShell shell;
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("e-fatura.xml"));
    answerDialog(profile, file);
    QWidget parent;
    einvoice::exportCurrentInvoice(f.module, &parent);

    // Exactly one message is expected, or none when the dialog was cancelled.
    QCOMPARE(messages.messages().size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QVERIFY2(messages.messages().first().text.startsWith(message), qPrintable(messages.messages().first().text));
    QCOMPARE(QFileInfo::exists(file), written);
    // After the export the header is back in Browse and SEVK_NO is kept, so the pending edit was
    // posted.
    QCOMPARE(headers.state(), fb::DatasetState::Browse);
    QCOMPARE(headers.fieldByName(QStringLiteral("SEVK_NO")).asString(), QStringLiteral("S-9"));
    const QString ettn = headers.fieldByName(QStringLiteral("ETTN")).asString();
    // The folder that gets opened is the one holding the written file.
    QCOMPARE(shell.opened, openFolder ? QList<QUrl>{QUrl::fromLocalFile(out.path())} : QList<QUrl>());
    if (!written) {
        // Nothing was written, so the header has no ETTN.
        QCOMPARE(ettn, QString());
        return;
    }
    const UblValues doc = UblValues::ofFile(file);
    // The document's UUID is the ETTN stored on the header.
    QCOMPARE(doc.one("Invoice/cbc:UUID"), ettn);
    QCOMPARE(doc.one("Invoice/cbc:ProfileID"),
             profile == 0 ? QStringLiteral("EARSIVFATURA") : QStringLiteral("TEMELFATURA"));
    QCOMPARE(doc.one("Invoice/cac:AccountingSupplierParty/cac:Party/cac:PartyIdentification/cbc:ID"), sellerNumber);
    QCOMPARE(doc.one("Invoice/cac:LegalMonetaryTotal/cbc:PayableAmount"), QStringLiteral("297.00"));
}

// With an empty header dataset, a single warning is shown. No dialog is scheduled here, so none
// may open.
void TestExportCommand::noInvoiceNoDialog()
{
    CompanyFixture f;
    f.module.Tbl_Fatura_Ust.open();
    ui::ScriptedMessageService messages;
    einvoice::exportCurrentInvoice(f.module, nullptr);
    QCOMPARE(messages.messages(),
             QList<ui::Message>({{QStringLiteral("Aktarılacak fatura yok."), QStringLiteral("Uyarı"),
                                  ui::MessageIcon::Warning, ui::MessageButtons::Ok}}));
}

// Needs a full QApplication, because the export dialog and other widgets are created.
QTEST_MAIN(TestExportCommand)
#include "tst_export_command.moc"
