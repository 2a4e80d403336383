/*
 * Qt Test cases that drive the invoice window's named commands (new invoice, delete invoice, save,
 * cancel, add line, delete line) and check each outcome from three sides: the dialogs recorded in
 * f.run.messages, the window's datasets and widgets, and what a SecondConnection to the same
 * company file sees committed. Each test builds a fresh InvoiceWindow, seeds invoices with
 * addInvoice before open(), queues yes/no answers with messages.answer before the command, then
 * calls trigger with a command name. Each _data slot builds rows that the slot of the same name
 * reads with QFETCH. Values that change through events after a typed cell are read with QTRY_
 * macros.
 */
#include "invoice/invoice_window.h"

#include <QtTest>

using ui::Message;
using ui::MessageButtons;
using ui::MessageIcon;

namespace {

// Names handed to f.trigger; each must match the name under which the window offers that command.
const QString kNewInvoice = QStringLiteral("newInvoice");
const QString kDeleteInvoice = QStringLiteral("deleteInvoice");
const QString kSave = QStringLiteral("saveInvoice");
const QString kCancel = QStringLiteral("cancelEdits");
const QString kAddLine = QStringLiteral("addLine");
const QString kDeleteLine = QStringLiteral("deleteLine");

// Expected dialogs as text, title, icon and buttons; tests compare whole lists of them against the
// recorded ones, so the count and order of dialogs are checked as well as their content.
const Message kSaveQuestion{QStringLiteral("Yaptığınız değişiklikleri kaydetmek istiyor musunuz?"),
                            QStringLiteral("Onay"), MessageIcon::Information, MessageButtons::YesNo};
const Message kSaved{QStringLiteral("Fatura Bilgileri Kaydedildi."), QStringLiteral("Bilgi"), MessageIcon::Information,
                     MessageButtons::Ok};
const Message kCancelled{QStringLiteral("Yapılan Düzenlemeler İptal Edildi."), QStringLiteral("Bilgi"),
                         MessageIcon::Information, MessageButtons::Ok};
const Message kNothingToDelete{QStringLiteral("Silinecek kayıt bulunamadı !"), QStringLiteral("Uyarı"),
                               MessageIcon::Warning, MessageButtons::Ok};
const Message kDeleteInvoiceQuestion{QStringLiteral("Faturayı silmek istiyor musunuz?"), QStringLiteral("Dikkat"),
                                     MessageIcon::Warning, MessageButtons::YesNo};
const Message kDeleteLineQuestion{QStringLiteral("Fatura satırını silmek istiyor musunuz?"), QStringLiteral("Dikkat"),
                                  MessageIcon::Warning, MessageButtons::YesNo};

// Two lines at two VAT rates: 1 x 100 at 18 % and 2 x 50 at 8 %.
const QList<InvoiceLine> kTwoRates{{"1", "100", "18"}, {"2", "50", "8"}};

// The VAT breakdown as "rate: base / VAT" lines, in rate order.
QStringList breakdown(fb::Dataset& vat)
{
    // The loop moves the dataset's cursor, so the dataset is left on its last record.
    QStringList rows;
    for (int row = 0; row < vat.recordCount(); ++row) {
        vat.moveTo(row);
        rows << QStringLiteral("%1: %2 / %3")
                    .arg(vat.fieldByName(QStringLiteral("KDV_ORANI")).asString(),
                         vat.fieldByName(QStringLiteral("MATRAH")).asString(),
                         vat.fieldByName(QStringLiteral("KDVTUTAR")).asString());
    }
    // The sort is textual, so "18.00: …" comes before "8.00: …" because '1' sorts before '8'; the
    // expected vatRows lists are written in that order.
    rows.sort();
    return rows;
}

} // namespace

// Each private slot is a test; a slot ending in _data supplies the rows for the slot of the same
// name.
class TestInvoiceCommands : public QObject {
    Q_OBJECT

private slots:
    void newInvoiceDrawsTheNextNumber_data();
    void newInvoiceDrawsTheNextNumber();
    void headerTypedOnAnEmptyListIsNumberedToo();
    void newInvoiceAfterCancelGetsTheSameNumber();
    void saveOfARefusedHeaderKeepsItsEdit_data();
    void saveOfARefusedHeaderKeepsItsEdit();
    void saveAndCancelKeepTheCurrentLine_data();
    void saveAndCancelKeepTheCurrentLine();
    void newInvoiceAfterALineChangeAsksToSave_data();
    void newInvoiceAfterALineChangeAsksToSave();
    void saveAndCancelEndThePendingChanges_data();
    void saveAndCancelEndThePendingChanges();
    void deleteInvoice_data();
    void deleteInvoice();
    void deleteLine_data();
    void deleteLine();
    void deleteWithNothingToDeleteWarns_data();
    void deleteWithNothingToDeleteWarns();
    void typedCellRecalculatesTheInvoice_data();
    void typedCellRecalculatesTheInvoice();
    void refusedLineStoreKeepsTheTypedValue();
    void addedLineTakesTheCodeCell();
};

void TestInvoiceCommands::newInvoiceDrawsTheNextNumber_data()
{
    // With -1 no TANIMLAR row is inserted, so numbering starts from an empty definitions table.
    QTest::addColumn<int>("counter"); // -1: no definitions row
    QTest::addColumn<QString>("shownNumber");
    QTest::addColumn<QString>("shownSeries");
    QTest::addColumn<int>("raised");

    // The stored invoice took the first number; an empty record starts at 1.
    // clang-format off
    QTest::newRow("no definitions row") << -1 << "2" << "" << 3;
    // Read as the comment above puts it: the counter holds 41, the stored invoice ESKİ takes 41,
    // the new invoice shows 42 and the counter is left at 43. With no row, ESKİ takes 1, the new
    // invoice shows 2 and a row is left holding 3.
    QTest::newRow("counter at 41") << 41 << "42" << "A" << 43;
    // clang-format on
}

void TestInvoiceCommands::newInvoiceDrawsTheNextNumber()
{
    QFETCH(int, counter);
    QFETCH(QString, shownNumber);
    QFETCH(QString, shownSeries);
    QFETCH(int, raised);
    InvoiceWindow f;
    // The row is committed through a second connection before open(), so the window finds it when
    // it opens.
    if (counter >= 0) {
        SecondConnection company(f.run.folder.companyFile());
        company.execute(QStringLiteral("INSERT INTO TANIMLAR (FATURA_NO, SERI) VALUES (%1, 'A')").arg(counter));
        company.commit();
    }
    f.addInvoice(QStringLiteral("ESKİ"));
    f.open();

    f.trigger(kNewInvoice);

    // Nothing was changed before the command, so no save question may appear.
    QVERIFY(f.run.messages.messages().isEmpty());
    QCOMPARE(f.headers().recordCount(), 2);
    QCOMPARE(f.control<QLineEdit>("customerNameEdit")->text(), QString());
    QCOMPARE(f.control<QLineEdit>("invoiceNumberEdit")->text(), shownNumber);
    QCOMPARE(f.control<QLineEdit>("seriesEdit")->text(), shownSeries);
    QCOMPARE(f.lines().recordCount(), 0);
    QCOMPARE(QApplication::focusWidget(), f.control("customerNameEdit"));
    // Exactly one definitions row must exist afterwards, whether or not one was inserted above.
    fb::Dataset& definitions = invoiceDataModule->Tbl_Tanimlar;
    QCOMPARE(definitions.recordCount(), 1);
    QCOMPARE(definitions.fieldByName(QStringLiteral("FATURA_NO")).asInteger(), raised);
    // Browse means the counter edit was posted rather than left open.
    QCOMPARE(definitions.state(), fb::DatasetState::Browse);
    // A blank new invoice does not count as a change to be saved.
    QCOMPARE(f.window->isModified(), false);

    // The number is drawn at once for everyone; the invoice itself waits for Kaydet.
    SecondConnection other(f.run.folder.companyFile());
    // Only ESKİ is committed, while the raised counter already is; the new invoice waits for the
    // save command.
    QCOMPARE(other.count(QStringLiteral("SATIS_FATURASI_UST")), 1);
    QCOMPARE(other.scalar(QStringLiteral("SELECT FATURA_NO FROM TANIMLAR")), QString::number(raised));
}

// With no invoices, text typed into the customer field makes a header; the new-invoice command
// numbers it 1 and draws 2 for the new invoice.
void TestInvoiceCommands::headerTypedOnAnEmptyListIsNumberedToo()
{
    InvoiceWindow f;
    f.open();
    QCOMPARE(f.headers().recordCount(), 0);
    f.typeIntoField(QStringLiteral("customerNameEdit"), QStringLiteral("YAZILAN"));

    f.trigger(kNewInvoice);

    QCOMPARE(f.headers().recordCount(), 2);
    QCOMPARE(f.control<QLineEdit>("invoiceNumberEdit")->text(), QStringLiteral("2"));
    f.headers().last(); // the new invoice was started before the typed one
    QCOMPARE(f.control<QLineEdit>("customerNameEdit")->text(), QStringLiteral("YAZILAN"));
    QCOMPARE(f.control<QLineEdit>("invoiceNumberEdit")->text(), QStringLiteral("1"));
}

// Cancelling the new invoice and starting another must hand out the same number, and the counter
// must stay at 3, not move on to 4.
void TestInvoiceCommands::newInvoiceAfterCancelGetsTheSameNumber()
{
    InvoiceWindow f;
    f.addInvoice(QStringLiteral("ESKİ"));
    f.open();

    f.trigger(kNewInvoice);
    const QString number = f.control<QLineEdit>("invoiceNumberEdit")->text();
    f.trigger(kCancel);
    f.trigger(kNewInvoice);

    QCOMPARE(number, QStringLiteral("2"));
    QCOMPARE(f.control<QLineEdit>("invoiceNumberEdit")->text(), number);
    QCOMPARE(invoiceDataModule->Tbl_Tanimlar.fieldByName(QStringLiteral("FATURA_NO")).asInteger(), 3);
}

// otherCopy is SQL committed by another connection between open() and the save; an empty string
// means nothing is run.
void TestInvoiceCommands::saveOfARefusedHeaderKeepsItsEdit_data()
{
    QTest::addColumn<QString>("otherCopy"); // what another copy of the program committed
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("told");

    // clang-format off
    QTest::newRow("number typed by hand is taken")
        << "" << "invoiceNumberEdit" << "1" << "Bu seri ve numara ile kayıtlı başka bir fatura var.";
    // The expected text is whatever fb::changedElsewhereMessage returns.
    QTest::newRow("invoice deleted meanwhile")
        << "DELETE FROM SATIS_FATURASI_UST" << "customerNameEdit" << "YENİ" << fb::changedElsewhereMessage();
    QTest::newRow("same field changed meanwhile")
        << "UPDATE SATIS_FATURASI_UST SET UNVANI = 'BAŞKA'" << "customerNameEdit" << "YENİ" << fb::changedElsewhereMessage();
    // clang-format on
}

// "Fatura Bilgileri Kaydedildi." only when everything was stored; what was typed stays.
void TestInvoiceCommands::saveOfARefusedHeaderKeepsItsEdit()
{
    // Only the first line of the dialog text is compared, so any detail after the first '\n' does
    // not affect the result.
    QFETCH(QString, otherCopy);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, told);
    InvoiceWindow f;
    f.addInvoice(QStringLiteral("BİRİNCİ"));
    f.addInvoice(QStringLiteral("İKİNCİ"));
    f.open();
    // The edit is made on İKİNCİ, so typing "1" as its number clashes with BİRİNCİ in the first
    // row.
    f.headers().last();
    if (!otherCopy.isEmpty()) {
        SecondConnection other(f.run.folder.companyFile());
        other.execute(otherCopy);
        other.commit();
    }
    f.typeIntoField(field, typed);

    f.trigger(kSave);

    QCOMPARE(f.run.messages.messages().size(), 1);
    QCOMPARE(f.run.messages.messages().first().text.section(QLatin1Char('\n'), 0, 0), told);
    // Once the header row is gone there is no edit left to check, so that row ends here.
    if (otherCopy.startsWith(QLatin1String("DELETE"))) {
        QCOMPARE(f.headers().recordCount(), 1); // the deleted invoice has left the window
        return;
    }
    // The header stays in Edit and the field keeps the typed text, so the user can correct it and
    // save again.
    QCOMPARE(f.headers().state(), fb::DatasetState::Edit);
    QCOMPARE(f.control<QLineEdit>(field)->text(), typed);
    // A second Kaydet stores it knowingly, or is told again.
    f.run.messages.clear();
    // For the clashing number the second save is refused again; for a change made elsewhere it
    // goes through and the save message appears.
    f.trigger(kSave);
    QCOMPARE(f.run.messages.messages().first().text.section(QLatin1Char('\n'), 0, 0),
             otherCopy.isEmpty() ? told : kSaved.text);
}

void TestInvoiceCommands::saveAndCancelKeepTheCurrentLine_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("Kaydet") << kSave;
    QTest::newRow("Vazgeç") << kCancel;
}

void TestInvoiceCommands::saveAndCancelKeepTheCurrentLine()
{
    QFETCH(QString, command);
    InvoiceWindow f;
    // Three lines, so the cursor can sit on a middle row that a reload would lose if it moved to
    // the first or last row.
    f.addInvoice(QStringLiteral("BİRİNCİ"), {{"1", "10", "0"}, {"2", "20", "8"}, {"3", "30", "18"}});
    f.open();
    // Row 1 is the second line, quantity 2.
    f.lines().moveTo(1);

    f.trigger(command);

    QCOMPARE(f.lines().currentRow(), 1);
    // The quantity reads back with four decimals, "2.0000", and confirms the cursor is still on
    // the same record, not just the same row number.
    QCOMPARE(f.lines().fieldByName(QStringLiteral("MIKTAR")).asString(), QStringLiteral("2.0000"));
    // The grid's current row must follow the dataset's.
    QCOMPARE(f.grid()->currentIndex().row(), 1);
}

void TestInvoiceCommands::newInvoiceAfterALineChangeAsksToSave_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void TestInvoiceCommands::newInvoiceAfterALineChangeAsksToSave()
{
    QFETCH(bool, save);
    InvoiceWindow f;
    f.addInvoice(QStringLiteral("ESKİ"), kTwoRates);
    f.open();
    // typeIntoCell reports whether the edit reached the cell; the test stops at once if it did
    // not.
    QVERIFY(f.typeIntoCell(0, QStringLiteral("MIKTAR"), QStringLiteral("4")));
    // The flag is set through events after the cell is stored, hence the wait.
    QTRY_COMPARE(f.window->isModified(), true);
    // The answer is queued before the command so the save question finds it.
    f.run.messages.answer(save);

    f.trigger(kNewInvoice);

    // Yes is followed by the save message; No shows only the question.
    const QList<Message> expected = save ? QList<Message>{kSaveQuestion, kSaved} : QList<Message>{kSaveQuestion};
    QCOMPARE(f.run.messages.messages(), expected);
    QCOMPARE(f.headers().recordCount(), 2);
    QCOMPARE(f.lines().recordCount(), 0);
    // After No, the line change stays pending, so the window is still marked modified.
    QCOMPARE(f.window->isModified(), !save);
    SecondConnection other(f.run.folder.companyFile());
    // Row 0 changed from 1 to 4: saved gives 4 + 2 = 6, unsaved leaves 1 + 2 = 3.
    QCOMPARE(other.scalar(QStringLiteral("SELECT SUM(MIKTAR) FROM SATIS_FATURASI_ALT")),
             save ? QStringLiteral("6.0000") : QStringLiteral("3.0000"));
    // The new header is not committed either way.
    QCOMPARE(other.count(QStringLiteral("SATIS_FATURASI_UST")), 1);
}

void TestInvoiceCommands::saveAndCancelEndThePendingChanges_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<Message>("message");
    QTest::addColumn<bool>("kept");

    QTest::newRow("Kaydet") << kSave << kSaved << true;
    QTest::newRow("Vazgeç") << kCancel << kCancelled << false;
}

void TestInvoiceCommands::saveAndCancelEndThePendingChanges()
{
    QFETCH(QString, command);
    QFETCH(Message, message);
    QFETCH(bool, kept);
    InvoiceWindow f;
    f.addInvoice(QStringLiteral("ESKİ"), kTwoRates);
    f.open();
    QVERIFY(f.typeIntoCell(0, QStringLiteral("MIKTAR"), QStringLiteral("3")));
    // Row 0 at quantity 3: 300 + 54 VAT on the 18 % line plus 100 + 8 on the 8 % line = 462;
    // before the edit it was 100 + 18 + 100 + 8 = 226.
    QTRY_COMPARE(f.shownTotal(QStringLiteral("GENEL TOPLAM")), QStringLiteral("462,00"));
    // No keeps the line change pending into the new invoice, so the command under test ends both
    // it and the typed new header.
    f.run.messages.answer(false);
    f.trigger(kNewInvoice);
    f.typeIntoField(QStringLiteral("customerNameEdit"), QStringLiteral("YENİ MÜŞTERİ"));
    f.run.messages.clear();

    f.trigger(command);

    QCOMPARE(f.run.messages.messages(), QList<Message>{message});
    QCOMPARE(f.window->isModified(), false);
    // The grid must no longer keep its cell editor open once the changes have ended.
    QVERIFY(!f.grid()->alwaysShowEditor());
    QCOMPARE(f.headers().state(), fb::DatasetState::Browse);
    QCOMPARE(f.headers().recordCount(), kept ? 2 : 1);
    QVERIFY(f.vatBreakdown().isActive());
    SecondConnection other(f.run.folder.companyFile());
    QCOMPARE(other.count(QStringLiteral("SATIS_FATURASI_UST")), kept ? 2 : 1);
    // Save keeps the draw (ESKİ 1, new invoice 2, counter 3); cancel returns the counter to 2 so
    // the same number is handed out again.
    QCOMPARE(other.scalar(QStringLiteral("SELECT FATURA_NO FROM TANIMLAR")),
             kept ? QStringLiteral("3") : QStringLiteral("2"));
    QCOMPARE(other.scalar(QStringLiteral("SELECT COUNT(*) FROM SATIS_FATURASI_UST WHERE UNVANI = 'YENİ MÜŞTERİ'")),
             kept ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(other.scalar(QStringLiteral("SELECT GENEL_TOPLAM FROM SATIS_FATURASI_UST WHERE UNVANI = 'ESKİ'")),
             kept ? QStringLiteral("462.00") : QStringLiteral("226.00"));

    // Back on the first invoice, the window shows what the database now holds.
    f.headers().first();
    QCOMPARE(f.control<QLineEdit>("customerNameEdit")->text(), QStringLiteral("ESKİ"));
    // The shown amount uses a decimal comma and a trailing space, and is compared exactly.
    QCOMPARE(f.cell(0, QStringLiteral("TUTAR")).data().toString(),
             kept ? QStringLiteral("300,00 ") : QStringLiteral("100,00 "));
    QCOMPARE(f.shownTotal(QStringLiteral("GENEL TOPLAM")), kept ? QStringLiteral("462,00") : QStringLiteral("226,00"));
}

void TestInvoiceCommands::deleteInvoice_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void TestInvoiceCommands::deleteInvoice()
{
    QFETCH(bool, yes);
    InvoiceWindow f;
    f.addInvoice(QStringLiteral("BİRİNCİ"), kTwoRates);
    // İKİNCİ has one line of 1 x 10 at 0 %, so its grand total is 10.
    f.addInvoice(QStringLiteral("İKİNCİ"), {{"1", "10", "0"}});
    f.open();
    QCOMPARE(f.control<QLineEdit>("customerNameEdit")->text(), QStringLiteral("BİRİNCİ"));
    // The answer is queued before the command so the delete question finds it.
    f.run.messages.answer(yes);

    f.trigger(kDeleteInvoice);

    QCOMPARE(f.run.messages.messages(), QList<Message>{kDeleteInvoiceQuestion});
    QCOMPARE(f.headers().recordCount(), yes ? 1 : 2);
    // After Yes the window moves on to the remaining invoice and shows its lines and total.
    QCOMPARE(f.control<QLineEdit>("customerNameEdit")->text(),
             yes ? QStringLiteral("İKİNCİ") : QStringLiteral("BİRİNCİ"));
    QCOMPARE(f.lines().recordCount(), yes ? 1 : 2);
    QCOMPARE(f.shownTotal(QStringLiteral("GENEL TOPLAM")), yes ? QStringLiteral("10,00") : QStringLiteral("226,00"));

    // Nothing is committed until Kaydet.
    SecondConnection other(f.run.folder.companyFile());
    // Before the save, all three committed lines are still there.
    QCOMPARE(other.count(QStringLiteral("SATIS_FATURASI_ALT")), 3);
    f.run.messages.clear();
    f.trigger(kSave);
    // Without deletion the save still leaves both invoices and all three lines in place.
    QCOMPARE(other.count(QStringLiteral("SATIS_FATURASI_UST")), yes ? 1 : 2);
    QCOMPARE(other.count(QStringLiteral("SATIS_FATURASI_ALT")), yes ? 1 : 3);
}

void TestInvoiceCommands::deleteLine_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void TestInvoiceCommands::deleteLine()
{
    QFETCH(bool, yes);
    InvoiceWindow f;
    f.addInvoice(QStringLiteral("BİRİNCİ"), kTwoRates);
    f.open();
    // The first line is the 18 % one, so Yes leaves only the 8 % line current.
    f.lines().first();
    f.run.messages.answer(yes);

    f.trigger(kDeleteLine);

    QCOMPARE(f.run.messages.messages(), QList<Message>{kDeleteLineQuestion});
    QCOMPARE(f.lines().recordCount(), yes ? 1 : 2);
    QCOMPARE(f.lines().fieldByName(QStringLiteral("KDV_ORANI")).asString(),
             yes ? QStringLiteral("8.00") : QStringLiteral("18.00"));
    // Yes leaves 100 + 8 = 108; No keeps 226.
    QCOMPARE(f.shownTotal(QStringLiteral("GENEL TOPLAM")), yes ? QStringLiteral("108,00") : QStringLiteral("226,00"));
    QCOMPARE(f.headers().recordCount(), 1);
    // After a deletion the keyboard focus is back in the grid or its editor.
    if (yes)
        QVERIFY(f.grid()->hasFocus() || f.grid()->isAncestorOf(QApplication::focusWidget()));
    SecondConnection other(f.run.folder.companyFile());
    // The line command alone commits nothing: both lines stay in the database.
    QCOMPARE(other.count(QStringLiteral("SATIS_FATURASI_ALT")), 2);
}

void TestInvoiceCommands::deleteWithNothingToDeleteWarns_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("withInvoice");

    QTest::newRow("invoice, none stored") << kDeleteInvoice << false;
    QTest::newRow("line, invoice without lines") << kDeleteLine << true;
    // In all three rows the warning replaces any question, and nothing is removed.
    QTest::newRow("line, no invoice") << kDeleteLine << false;
}

void TestInvoiceCommands::deleteWithNothingToDeleteWarns()
{
    QFETCH(QString, command);
    QFETCH(bool, withInvoice);
    InvoiceWindow f;
    if (withInvoice)
        f.addInvoice(QStringLiteral("BOŞ"));
    f.open();

    f.trigger(command);

    QCOMPARE(f.run.messages.messages(), QList<Message>{kNothingToDelete});
    QCOMPARE(f.headers().recordCount(), withInvoice ? 1 : 0);
}

// Each row edits row 0 (1 x 100 at 18 %) next to the fixed 2 x 50 at 8 % line: -2 gives -200 and
// -36 VAT, total -236 + 108 = -128; a price of 12,5 gives 12.50 and 2.25, total 122.75; rate 8
// merges both lines into 200 / 16, total 216; rate 0 gives 100 + 0 + 108 = 208. Shown values use a
// decimal comma, dataset strings a point.
void TestInvoiceCommands::typedCellRecalculatesTheInvoice_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("grandTotal");
    QTest::addColumn<QStringList>("vatRows");

    // clang-format off
    QTest::newRow("quantity") << "MIKTAR" << "3" << "300,00 " << "462,00"
                              << QStringList{"18.00: 300.00 / 54.00", "8.00: 100.00 / 8.00"};
    QTest::newRow("negative quantity") << "MIKTAR" << "-2" << "-200,00 " << "-128,00"
                                       << QStringList{"18.00: -200.00 / -36.00", "8.00: 100.00 / 8.00"};
    QTest::newRow("price with decimals") << "BIRIM_FIYAT" << "12,5" << "12,50 " << "122,75"
                                         << QStringList{"18.00: 12.50 / 2.25", "8.00: 100.00 / 8.00"};
    QTest::newRow("VAT rate joins the other") << "KDV_ORANI" << "8" << "100,00 " << "216,00"
                                              << QStringList{"8.00: 200.00 / 16.00"};
    QTest::newRow("VAT rate 0") << "KDV_ORANI" << "0" << "100,00 " << "208,00"
                                << QStringList{"0.00: 100.00 / 0.00", "8.00: 100.00 / 8.00"};
    // clang-format on
}

void TestInvoiceCommands::typedCellRecalculatesTheInvoice()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, amount);
    QFETCH(QString, grandTotal);
    QFETCH(QStringList, vatRows);
    InvoiceWindow f;
    f.addInvoice(QStringLiteral("BİRİNCİ"), kTwoRates);
    f.open();
    QCOMPARE(f.shownTotal(QStringLiteral("GENEL TOPLAM")), QStringLiteral("226,00"));
    // The VAT breakdown is only opened once a recalculation needs it.
    QVERIFY(!f.vatBreakdown().isActive());

    QVERIFY(f.typeIntoCell(0, field, typed));

    // The amount cell changes through events, hence the wait; the other checks read after it.
    QTRY_COMPARE(f.cell(0, QStringLiteral("TUTAR")).data().toString(), amount);
    QCOMPARE(f.shownTotal(QStringLiteral("GENEL TOPLAM")), grandTotal);
    QCOMPARE(breakdown(f.vatBreakdown()), vatRows);
    QCOMPARE(f.window->isModified(), true);
    // Browse means the typed line was posted, not left in edit.
    QCOMPARE(f.lines().state(), fb::DatasetState::Browse);
    QVERIFY(f.run.messages.messages().isEmpty());
    SecondConnection other(f.run.folder.companyFile());
    // The recalculated total is not committed: the database still holds 226.00.
    QCOMPARE(other.scalar(QStringLiteral("SELECT GENEL_TOPLAM FROM SATIS_FATURASI_UST")), QStringLiteral("226.00"));
}

void TestInvoiceCommands::refusedLineStoreKeepsTheTypedValue()
{
    InvoiceWindow f;
    f.addInvoice(QStringLiteral("BİRİNCİ"), kTwoRates);
    f.open();
    QVERIFY(f.typeIntoCell(0, QStringLiteral("MIKTAR"), QStringLiteral("3")));
    QTRY_COMPARE(f.shownTotal(QStringLiteral("GENEL TOPLAM")), QStringLiteral("462,00"));
    // The save commits the 462 state, so the later failure is measured against stored totals and a
    // stored VAT breakdown.
    f.trigger(kSave);
    f.run.messages.clear();
    const QStringList vatRows = breakdown(f.vatBreakdown());
    // Another copy of the program holds the line.
    SecondConnection other(f.run.folder.companyFile());
    // No commit follows, so this connection keeps its uncommitted update open for the rest of the
    // test, and the window's store of the same line fails.
    other.execute(QStringLiteral("UPDATE SATIS_FATURASI_ALT SET STOK_KODU = 'X'"));

    QVERIFY(f.typeIntoCell(0, QStringLiteral("MIKTAR"), QStringLiteral("5")));

    QTRY_COMPARE(f.run.messages.messages().size(), 1);
    // The error dialog's title is compared with the window's program title string.
    QCOMPARE(f.run.messages.messages().first().title, QStringLiteral("ORVEK Fatura 8.0.0"));
    // The refused line stays in Edit holding the typed 5, so nothing the user entered is lost.
    QCOMPARE(f.lines().state(), fb::DatasetState::Edit);
    QCOMPARE(f.lines().fieldByName(QStringLiteral("MIKTAR")).asString(), QStringLiteral("5.0000"));
    QCOMPARE(f.window->isModified(), true);
    // Neither the total nor the VAT breakdown is recalculated from the line that was not stored.
    QCOMPARE(f.shownTotal(QStringLiteral("GENEL TOPLAM")), QStringLiteral("462,00"));
    QCOMPARE(breakdown(f.vatBreakdown()), vatRows);
}

void TestInvoiceCommands::addedLineTakesTheCodeCell()
{
    InvoiceWindow f;
    f.addInvoice(QStringLiteral("BİRİNCİ"), kTwoRates);
    f.open();
    // The new line must link to this header's ID.
    const qint64 header = f.headers().fieldByName(QStringLiteral("ID")).asInteger();

    // Shift+Insert is sent to whatever widget has focus after open(), as a user would press it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert, Qt::ShiftModifier);

    QCOMPARE(f.lines().recordCount(), 3);
    QCOMPARE(f.lines().currentRow(), 2);
    // The new line is already posted and sits last, at row 2.
    QCOMPARE(f.lines().state(), fb::DatasetState::Browse);
    QCOMPARE(f.lines().fieldByName(QStringLiteral("FATURA_ID")).asInteger(), header);
    // The grid's current cell is the stock-code column of the new line, ready for typing.
    QCOMPARE(f.grid()->currentIndex(), f.cell(2, QStringLiteral("STOK_KODU")));
    // The cell editor opens only after events run, hence the wait.
    QTRY_VERIFY(f.cellEditor());
    typeText(f.cellEditor(), QStringLiteral("B-ÇĞ"));
    QTest::keyClick(f.cellEditor(), Qt::Key_Return);
    // Return stores the typed code through events, hence the wait; the code includes Turkish
    // letters and a hyphen.
    QTRY_COMPARE(f.lines().fieldByName(QStringLiteral("STOK_KODU")).asString(), QStringLiteral("B-ÇĞ"));
    QCOMPARE(f.window->isModified(), true);
}

QTEST_MAIN(TestInvoiceCommands)
#include "tst_invoice_commands.moc"
