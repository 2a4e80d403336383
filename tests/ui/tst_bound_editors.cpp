#include "connected_company.h"
#include "ui/bound_date_edit.h"
#include "ui/bound_line_edit.h"
#include "ui/bound_memo.h"
#include "ui/bound_spin_edit.h"
#include "ui/bound_time_edit.h"
#include "ui/scripted_message_service.h"

#include <QtTest>

using namespace ui;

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
};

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
    ConnectedCompany db;
    fb::Dataset& headers = db.dm.Tbl_Fatura_Ust;
    headers.open();
    if (withRecord)
        db.addHeader(QStringLiteral("Eski"));
    BoundLineEdit edit;
    edit.bind(&db.dm.Ds_Fatura_Ust, QStringLiteral("unvani"));
    edit.selectAll();

    typeText(&edit, QStringLiteral("Işık Çağ"));

    QCOMPARE(headers.state(), state);
    QCOMPARE(headers.fieldByName(QStringLiteral("UNVANI")).asString(), QStringLiteral("Işık Çağ"));
    QCOMPARE(edit.text(), QStringLiteral("Işık Çağ"));
}

void TestBoundEditors::followsTheCurrentRecord()
{
    ConnectedCompany db;
    db.addHeader(QStringLiteral("Birinci"));
    db.addHeader(QStringLiteral("İkinci"));
    fb::Dataset& headers = db.dm.Tbl_Fatura_Ust;
    BoundLineEdit edit;
    edit.bind(&db.dm.Ds_Fatura_Ust, QStringLiteral("UNVANI"));
    QCOMPARE(edit.text(), QStringLiteral("İkinci"));

    headers.first();
    QCOMPARE(edit.text(), QStringLiteral("Birinci"));

    typeText(&edit, QStringLiteral("x"));
    headers.cancel();
    QCOMPARE(edit.text(), QStringLiteral("Birinci"));

    headers.close();
    QCOMPARE(edit.text(), QString());
}

void TestBoundEditors::numbersAreStoredAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("message");

    QTest::newRow("shown in the format") << "1234,5" << "1.234,50 " << "1234.5000" << "";
    QTest::newRow("rounded to the decimals shown") << "2,345" << "2,35 " << "2.3500" << "";
    QTest::newRow("negative") << "-3" << "-3,00 " << "-3.0000" << "";
    QTest::newRow("blank clears") << "" << "" << "" << "";
    QTest::newRow("text that stops being a number stays to be corrected")
        << "12a" << "12a" << "12.0000" << "'12a' geçerli bir sayı değil.";
}

void TestBoundEditors::numbersAreStoredAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    QFETCH(QString, message);
    ScriptedMessageService messages;
    ConnectedCompany db;
    db.addHeader();
    db.addLine(QStringLiteral("A1"), QStringLiteral("7"), QStringLiteral("1"));
    fb::Dataset& lines = db.dm.Tbl_Fatura_Alt;
    BoundLineEdit edit;
    edit.setDisplayFormat(core::DisplayFormat(QStringLiteral(",0.00 ;-,0.00 ")));
    edit.bind(&db.dm.Ds_Fatura_Alt, QStringLiteral("MIKTAR"));
    QCOMPARE(edit.text(), QStringLiteral("7,00 "));

    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Backspace);
    typeText(&edit, typed);
    QCOMPARE(lines.state(), fb::DatasetState::Edit);
    QTest::keyClick(&edit, Qt::Key_Return);

    QCOMPARE(edit.text(), shown);
    QCOMPARE(lines.fieldByName(QStringLiteral("MIKTAR")).asString(), stored);
    QCOMPARE(lines.state(), fb::DatasetState::Edit);
    QCOMPARE(messages.messages().size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QCOMPARE(messages.messages().first().text, message);
}

void TestBoundEditors::datesAndTimesAreChecked_data()
{
    QTest::addColumn<bool>("isDate");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored"); // the editor was cleared first
    QTest::addColumn<QString>("message");

    QTest::newRow("date") << true << "05032024" << "05.03.2024" << "05.03.2024" << "";
    QTest::newRow("date that does not exist")
        << true << "31022024" << "31.02.2024" << "" << "'31.02.2024' geçerli bir tarih değil.";
    QTest::newRow("date not complete") << true << "0503" << "05.03." << "" << "'05.03.' geçerli bir tarih değil.";
    QTest::newRow("date cleared") << true << "" << ".." << "" << "";
    QTest::newRow("time") << false << "1405" << "14:05" << "14:05:00" << "";
    QTest::newRow("hour 25") << false << "2500" << "25:00" << "" << "'25:00' geçerli bir saat değil.";
}

void TestBoundEditors::datesAndTimesAreChecked()
{
    QFETCH(bool, isDate);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    QFETCH(QString, message);
    ScriptedMessageService messages;
    ConnectedCompany db;
    db.addHeader();
    fb::Dataset& headers = db.dm.Tbl_Fatura_Ust;
    headers.edit();
    headers.fieldByName(QStringLiteral("SEVK_TARIHI")).setValue(QDate(2020, 1, 1));
    headers.fieldByName(QStringLiteral("SAAT")).setValue(QTime(9, 30));
    headers.post();
    std::unique_ptr<BoundMaskedEdit> edit;
    if (isDate)
        edit = std::make_unique<BoundDateEdit>();
    else
        edit = std::make_unique<BoundTimeEdit>();
    const QString field = isDate ? QStringLiteral("SEVK_TARIHI") : QStringLiteral("SAAT");
    edit->bind(&db.dm.Ds_Fatura_Ust, field);

    edit->selectAll();
    QTest::keyClick(edit.get(), Qt::Key_Delete);
    edit->home(false);
    QTest::keyClicks(edit.get(), typed);
    QTest::keyClick(edit.get(), Qt::Key_Return);

    QCOMPARE(edit->text(), shown);
    QCOMPARE(headers.fieldByName(field).asString(), stored);
    QCOMPARE(headers.state(), fb::DatasetState::Edit);
    QCOMPARE(messages.messages().size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QCOMPARE(messages.messages().first().text, message);
}

void TestBoundEditors::memoStoresEveryChange()
{
    ConnectedCompany db;
    db.addHeader();
    fb::Dataset& headers = db.dm.Tbl_Fatura_Ust;
    BoundMemo memo;
    memo.bind(&db.dm.Ds_Fatura_Ust, QStringLiteral("TANI_ADI"));

    typeText(&memo, QStringLiteral("J06.9 Üst solunum\nR50 Ateş"));
    QCOMPARE(headers.fieldByName(QStringLiteral("TANI_ADI")).asString(),
             QStringLiteral("J06.9 Üst solunum\nR50 Ateş"));

    headers.fieldByName(QStringLiteral("TANI_ADI")).setString(QStringLiteral("K29"));
    QCOMPARE(memo.toPlainText(), QStringLiteral("K29"));
    headers.post();
    QCOMPARE(headers.fieldByName(QStringLiteral("TANI_ADI")).asString(), QStringLiteral("K29"));
}

void TestBoundEditors::spinEditShowsNullAsEmpty()
{
    ConnectedCompany db;
    db.addHeader();
    fb::Dataset& headers = db.dm.Tbl_Fatura_Ust;
    BoundSpinEdit spin;
    spin.bind(&db.dm.Ds_Fatura_Ust, QStringLiteral("VADE"));
    QCOMPARE(spin.text(), QString());
    QCOMPARE(headers.state(), fb::DatasetState::Browse);

    typeText(&spin, QStringLiteral("30"));
    QCOMPARE(headers.fieldByName(QStringLiteral("VADE")).asInteger(), 30);
    QCOMPARE(headers.state(), fb::DatasetState::Edit);
}

QTEST_MAIN(TestBoundEditors)
#include "tst_bound_editors.moc"
