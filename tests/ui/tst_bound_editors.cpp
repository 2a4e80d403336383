/*
 * Drives the bound line, date, time, memo and spin editors and the grid's cell model with
 * simulated keystrokes and pastes, then checks the editor's text, the stored field value and the
 * dataset state together. Each test builds its own CompanyFixture, adds an invoice header (and
 * sometimes a line), then binds an editor to one of the module's data sources before typing, so
 * the editor starts on the record the test set up. Where input may be refused, a
 * ScriptedMessageService created first collects the messages the editors show. compareShownMessage
 * then checks that exactly one message with the expected text was shown, or none.
 */
#include "support/company_fixture.h"
#include "support/scripted_message_service.h"
#include "support/typing.h"
#include "ui/bound_date_edit.h"
#include "ui/bound_line_edit.h"
#include "ui/bound_memo.h"
#include "ui/bound_spin_edit.h"
#include "ui/bound_time_edit.h"
#include "ui/dataset_grid_delegate.h"
#include "ui/dataset_model.h"

#include <QtTest>

using namespace ui;

namespace {

// The one message the editor showed, or none when none is expected.
void compareShownMessage(const ScriptedMessageService& messages, const QString& message)
{
    // An empty expected message means nothing at all may have been shown; otherwise exactly one
    // message must have been shown, so a second warning for the same input also fails the test.
    QCOMPARE(messages.messages().size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QCOMPARE(messages.messages().first().text, message);
}

} // namespace

class TestBoundEditors : public QObject {
    Q_OBJECT

private slots:
    void typingEditsTheRecord_data();
    void typingEditsTheRecord();
    void followsTheCurrentRecord();
    void numbersAreStoredAsTyped_data();
    void numbersAreStoredAsTyped();
    void datesAndTimesAreChecked_data();
    void datesAndTimesAreChecked();
    void memoStoresEveryChange();
    void spinEditShowsNullAsEmpty();
    void pastedNumbersAreReadOrRefused_data();
    void pastedNumbersAreReadOrRefused();
    void textStopsAtTheColumnLength_data();
    void textStopsAtTheColumnLength();
};

// Typing into a bound editor must make the dataset writable: Edit when a record is current, Insert
// when the dataset is open but holds no record.
void TestBoundEditors::typingEditsTheRecord_data()
{
    QTest::addColumn<bool>("withRecord");
    QTest::addColumn<fb::DatasetState>("state");

    QTest::newRow("a stored record goes into edit") << true << fb::DatasetState::Edit;
    QTest::newRow("an empty dataset starts a record") << false << fb::DatasetState::Insert;
}

void TestBoundEditors::typingEditsTheRecord()
{
    QFETCH(bool, withRecord);
    QFETCH(fb::DatasetState, state);
    CompanyFixture company;
    fb::Dataset& headers = company.module.Tbl_Fatura_Ust;
    // Opened here so that, in the row without a record, the dataset is active but empty.
    headers.open();
    if (withRecord)
        company.addHeader(QStringLiteral("Eski"));
    BoundLineEdit edit;
    // The field is named in lower case while the column is UNVANI, so binding has to find the
    // field without regard to case.
    edit.bind(&company.module.Ds_Fatura_Ust, QStringLiteral("unvani"));
    // With everything selected, the typed text replaces the old value 'Eski' instead of being
    // added to it.
    edit.selectAll();

    // Typed one character at a time, Turkish letters included, so every keystroke goes through the
    // editor's change handling.
    typeText(&edit, QStringLiteral("Işık Çağ"));

    QCOMPARE(headers.state(), state);
    QCOMPARE(headers.fieldByName(QStringLiteral("UNVANI")).asString(), QStringLiteral("Işık Çağ"));
    QCOMPARE(edit.text(), QStringLiteral("Işık Çağ"));
}

void TestBoundEditors::followsTheCurrentRecord()
{
    CompanyFixture company;
    company.addHeader(QStringLiteral("Birinci"));
    company.addHeader(QStringLiteral("İkinci"));
    fb::Dataset& headers = company.module.Tbl_Fatura_Ust;
    BoundLineEdit edit;
    edit.bind(&company.module.Ds_Fatura_Ust, QStringLiteral("UNVANI"));
    // After two headers are added, the second one is current, and binding shows it at once.
    QCOMPARE(edit.text(), QStringLiteral("İkinci"));

    // Moving the dataset alone must refresh the editor's text.
    headers.first();
    QCOMPARE(edit.text(), QStringLiteral("Birinci"));

    // Typing puts the record into Edit. The cancel below has to throw the change away and bring
    // the stored name back into the editor.
    typeText(&edit, QStringLiteral("x"));
    headers.cancel();
    QCOMPARE(edit.text(), QStringLiteral("Birinci"));

    // A closed dataset has no record, so the editor shows empty text.
    headers.close();
    QCOMPARE(edit.text(), QString());
}

// The format has a positive and a negative section, each ending in a space, with a dot grouping
// thousands and a comma before decimals. For example, typed 1234,5 shows as '1.234,50 ' and is
// stored with the column's four decimals as 1234.5000.
void TestBoundEditors::numbersAreStoredAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("message");

    // clang-format off
    QTest::newRow("shown in the format") << "1234,5" << "1.234,50 " << "1234.5000" << "";
    // The value is rounded to the format's two decimals before it is stored, so the field holds
    // 2.3500, not 2.3450.
    QTest::newRow("rounded to the decimals shown") << "2,345" << "2,35 " << "2.3500" << "";
    QTest::newRow("negative") << "-3" << "-3,00 " << "-3.0000" << "";
    // An emptied editor clears the field, which then reads back as an empty string.
    QTest::newRow("blank clears") << "" << "" << "" << "";
    // While '12a' is being typed, the field takes each number the text still forms, ending at 12
    // after '1' and '2'. Enter then reports the text and leaves it in the editor.
    QTest::newRow("text that stops being a number stays to be corrected")
        << "12a" << "12a" << "12.0000" << "'12a' geçerli bir sayı değil.";
    // clang-format on
}

void TestBoundEditors::numbersAreStoredAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    QFETCH(QString, message);
    ScriptedMessageService messages;
    CompanyFixture company;
    const qint64 header = company.addHeader();
    // A line with quantity 7 gives the editor a value to replace; with the format it shows as
    // '7,00 '.
    company.addLine(header, QStringLiteral("7"), QStringLiteral("1"), {}, QStringLiteral("18"), QStringLiteral("A1"));
    fb::Dataset& lines = company.module.Tbl_Fatura_Alt;
    BoundLineEdit edit;
    // Set before binding, so the first display checked below is already formatted.
    edit.setDisplayFormat(core::DisplayFormat(QStringLiteral(",0.00 ;-,0.00 ")));
    edit.bind(&company.module.Ds_Fatura_Alt, QStringLiteral("MIKTAR"));
    QCOMPARE(edit.text(), QStringLiteral("7,00 "));

    // Clearing with Backspace is already an edit, so the lines dataset is in Edit before Enter is
    // pressed.
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Backspace);
    typeText(&edit, typed);
    QCOMPARE(lines.state(), fb::DatasetState::Edit);
    // Enter writes the text to the field and reformats it. The record stays in Edit, because only
    // the field changes and nothing posts it.
    QTest::keyClick(&edit, Qt::Key_Return);

    QCOMPARE(edit.text(), shown);
    QCOMPARE(lines.fieldByName(QStringLiteral("MIKTAR")).asString(), stored);
    QCOMPARE(lines.state(), fb::DatasetState::Edit);
    compareShownMessage(messages, message);
}

// Digits fill the mask's places between its fixed separators: 05032024 shows as 05.03.2024. Only a
// real, complete date or time is stored. 31 February, a partial date and hour 25 are refused with
// a message, and the field stays empty.
void TestBoundEditors::datesAndTimesAreChecked_data()
{
    QTest::addColumn<bool>("isDate");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored"); // the editor was cleared first
    QTest::addColumn<QString>("message");

    // clang-format off
    QTest::newRow("date") << true << "05032024" << "05.03.2024" << "05.03.2024" << "";
    QTest::newRow("date that does not exist")
        << true << "31022024" << "31.02.2024" << "" << "'31.02.2024' geçerli bir tarih değil.";
    QTest::newRow("date not complete") << true << "0503" << "05.03." << "" << "'05.03.' geçerli bir tarih değil.";
    // Clearing leaves only the mask separators '..', which count as an empty date and show no
    // message.
    QTest::newRow("date cleared") << true << "" << ".." << "" << "";
    // A time typed as hours and minutes is stored with zero seconds.
    QTest::newRow("time") << false << "1405" << "14:05" << "14:05:00" << "";
    QTest::newRow("hour 25") << false << "2500" << "25:00" << "" << "'25:00' geçerli bir saat değil.";
    // clang-format on
}

void TestBoundEditors::datesAndTimesAreChecked()
{
    QFETCH(bool, isDate);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    QFETCH(QString, message);
    ScriptedMessageService messages;
    CompanyFixture company;
    company.addHeader();
    fb::Dataset& headers = company.module.Tbl_Fatura_Ust;
    // Known non-empty starting values let the refused rows show that clearing the editor really
    // reached the field.
    headers.edit();
    headers.fieldByName(QStringLiteral("SEVK_TARIHI")).setValue(QDate(2020, 1, 1));
    headers.fieldByName(QStringLiteral("SAAT")).setValue(QTime(9, 30));
    headers.post();
    // Both editors derive from BoundMaskedEdit, so the rest of the test works through the base
    // class.
    std::unique_ptr<BoundMaskedEdit> edit;
    if (isDate)
        edit = std::make_unique<BoundDateEdit>();
    else
        edit = std::make_unique<BoundTimeEdit>();
    const QString field = isDate ? QStringLiteral("SEVK_TARIHI") : QStringLiteral("SAAT");
    edit->bind(&company.module.Ds_Fatura_Ust, field);

    edit->selectAll();
    // Delete over the whole selection clears the field. The refused rows depend on this: they
    // expect an empty stored value, not the 2020 or 9:30 starting value.
    QTest::keyClick(edit.get(), Qt::Key_Delete);
    // Moves the cursor to the first mask position without selecting, so the digits fill the mask
    // from its start.
    edit->home(false);
    QTest::keyClicks(edit.get(), typed);
    QTest::keyClick(edit.get(), Qt::Key_Return);

    QCOMPARE(edit->text(), shown);
    QCOMPARE(headers.fieldByName(field).asString(), stored);
    QCOMPARE(headers.state(), fb::DatasetState::Edit);
    compareShownMessage(messages, message);
}

// Each keystroke, including the newline sent as Return, is written to the field at once, while the
// memo still has focus.
void TestBoundEditors::memoStoresEveryChange()
{
    CompanyFixture company;
    company.addHeader();
    fb::Dataset& headers = company.module.Tbl_Fatura_Ust;
    BoundMemo memo;
    memo.bind(&company.module.Ds_Fatura_Ust, QStringLiteral("TANI_ADI"));

    typeText(&memo, QStringLiteral("J06.9 Üst solunum\nR50 Ateş"));
    QCOMPARE(headers.fieldByName(QStringLiteral("TANI_ADI")).asString(), QStringLiteral("J06.9 Üst solunum\nR50 Ateş"));

    // A change made on the dataset side must reach the memo at once, before any post.
    headers.fieldByName(QStringLiteral("TANI_ADI")).setString(QStringLiteral("K29"));
    QCOMPARE(memo.toPlainText(), QStringLiteral("K29"));
    // Posting keeps the value set through the field, not the memo's earlier text.
    headers.post();
    QCOMPARE(headers.fieldByName(QStringLiteral("TANI_ADI")).asString(), QStringLiteral("K29"));
}

// A new header's VADE is empty, and the spin edit must show nothing rather than 0. Binding alone
// must leave the record in Browse.
void TestBoundEditors::spinEditShowsNullAsEmpty()
{
    CompanyFixture company;
    company.addHeader();
    fb::Dataset& headers = company.module.Tbl_Fatura_Ust;
    BoundSpinEdit spin;
    spin.bind(&company.module.Ds_Fatura_Ust, QStringLiteral("VADE"));
    QCOMPARE(spin.text(), QString());
    QCOMPARE(headers.state(), fb::DatasetState::Browse);

    typeText(&spin, QStringLiteral("30"));
    QCOMPARE(headers.fieldByName(QStringLiteral("VADE")).asInteger(), 30);
    QCOMPARE(headers.state(), fb::DatasetState::Edit);
}

// Pasted text is refused whole when it has more decimals than the column holds, even if the extra
// digits are zeros or would round away. The field then keeps its old value. MIKTAR takes 4
// decimals and KDV_ORANI takes 2, which fill the %2 in the message.
void TestBoundEditors::pastedNumbersAreReadOrRefused_data()
{
    QTest::addColumn<bool>("inCell"); // a grid cell, or a bound editor
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("message");

    const QString tooMany =
        QStringLiteral("'%1' kabul edilmedi: bu alana virgülden sonra en çok %2 basamak girilebilir.");
    // A zero, a comma, 69 zeros and a 1: a number with 70 decimal places.
    const QString seventyDecimals = QStringLiteral("0,") + QString(69, u'0') + u'1';
    const QString nineteen = QStringLiteral("0,1234567890123456789");
    const QString half = QStringLiteral("0,0000000000000000005");
    // Each case runs once through a bound editor and once through the grid model, so both paths
    // must refuse the same input with the same message.
    for (const bool inCell : {false, true}) {
        const char* where = inCell ? "cell" : "editor";
        // clang-format off
        QTest::addRow("%s: 70 decimals", where) << inCell << "MIKTAR" << seventyDecimals << "7.0000"
                                                << tooMany.arg(seventyDecimals).arg(4);
        QTest::addRow("%s: 19 decimals", where) << inCell << "MIKTAR" << nineteen << "7.0000" << tooMany.arg(nineteen).arg(4);
        // Rounding to 4 decimals would give 0, yet the text is refused rather than rounded.
        QTest::addRow("%s: a 5 at the 19th decimal", where) << inCell << "MIKTAR" << half << "7.0000" << tooMany.arg(half).arg(4);
        QTest::addRow("%s: more decimals than a rate holds", where)
            << inCell << "KDV_ORANI" << "18,555" << "18.00" << tooMany.arg(QStringLiteral("18,555")).arg(2);
        // Exactly four decimals fit MIKTAR, so the value is stored unchanged with no message.
        QTest::addRow("%s: all the decimals the column holds", where) << inCell << "MIKTAR" << "1,2345" << "1.2345" << "";
        QTest::addRow("%s: too big for the column", where)
            << inCell << "MIKTAR" << "999999999999999" << "7.0000" << "'999999999999999' sayısı çok büyük.";
    }
    // clang-format on
}

void TestBoundEditors::pastedNumbersAreReadOrRefused()
{
    QFETCH(bool, inCell);
    QFETCH(QString, field);
    QFETCH(QString, pasted);
    QFETCH(QString, stored);
    QFETCH(QString, message);
    ScriptedMessageService messages;
    CompanyFixture company;
    const qint64 header = company.addHeader();
    company.addLine(header, QStringLiteral("7"), QStringLiteral("1"), {}, QStringLiteral("18"), QStringLiteral("A1"));
    fb::Dataset& lines = company.module.Tbl_Fatura_Alt;
    if (inCell) {
        DatasetModel model(lines, {GridColumn(field, field)});
        // setData returns true only in the rows where no message is expected.
        QCOMPARE(model.setData(model.index(0, 0), pasted), message.isEmpty());
    } else {
        BoundLineEdit edit;
        edit.bind(&company.module.Ds_Fatura_Alt, field);
        edit.selectAll();
        // insert puts the whole text in at once, as a paste does, instead of one keystroke at a
        // time.
        edit.insert(pasted);
        QTest::keyClick(&edit, Qt::Key_Return);
        if (!message.isEmpty())
            QCOMPARE(edit.text(), pasted); // left for the user to correct
    }

    // A refused paste leaves the values addLine stored: MIKTAR 7.0000 and KDV_ORANI 18.00.
    QCOMPARE(lines.fieldByName(field).asString(), stored);
    compareShownMessage(messages, message);
}

// Text longer than the column is cut at the column length, in a bound editor and in a grid cell
// editor alike. SERI takes 10 characters and UNVANI takes 150.
void TestBoundEditors::textStopsAtTheColumnLength_data()
{
    QTest::addColumn<bool>("inCell");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("length");

    for (const bool inCell : {false, true}) {
        QTest::addRow("%s: SERI", inCell ? "cell" : "editor") << inCell << "SERI" << 10;
        QTest::addRow("%s: UNVANI", inCell ? "cell" : "editor") << inCell << "UNVANI" << 150;
    }
}

void TestBoundEditors::textStopsAtTheColumnLength()
{
    QFETCH(bool, inCell);
    QFETCH(QString, field);
    QFETCH(int, length);
    ScriptedMessageService messages;
    CompanyFixture company;
    company.addHeader();
    fb::Dataset& headers = company.module.Tbl_Fatura_Ust;
    // Turkish letters fill the whole length, so the cut is counted in characters even for letters
    // outside ASCII. The trailing 'ÇOK' must be dropped.
    const QString typed = QString(length, u'Ş') + QStringLiteral("ÇOK");
    BoundLineEdit edit;
    DatasetModel model(headers, {GridColumn(field, field)});
    DatasetGridDelegate delegate;
    QLineEdit* editor = &edit;
    std::unique_ptr<QWidget> cellEditor;
    if (inCell) {
        // The delegate creates the cell editor with no parent, so the unique_ptr owns it and
        // deletes it.
        cellEditor.reset(delegate.createEditor(nullptr, {}, model.index(0, 0)));
        editor = qobject_cast<QLineEdit*>(cellEditor.get());
    } else {
        edit.bind(&company.module.Ds_Fatura_Ust, field);
    }

    editor->insert(typed);
    QCOMPARE(editor->text(), typed.left(length));
    if (inCell)
        QVERIFY(model.setData(model.index(0, 0), editor->text()));
    // The post has to succeed with no message shown, which shows that the cut text fits the
    // column.
    headers.post();

    QVERIFY(messages.messages().isEmpty());
    QCOMPARE(headers.fieldByName(field).asString(), typed.left(length));
}

QTEST_MAIN(TestBoundEditors)
#include "tst_bound_editors.moc"
