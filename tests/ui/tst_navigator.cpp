/*
 * Tests the record navigator bound to the invoice header source. Over twelve records with a page
 * size of 5, each button must move the current row to the expected place, and paging stops at
 * either end. The enabled state of all six buttons must follow the position: all off with no
 * records, one record or a closed dataset.
 */
#include "support/company_fixture.h"
#include "support/typing.h"
#include "ui/navigator.h"

#include <QToolButton>
#include <QtTest>

using namespace ui;
using Button = Navigator::Button;

// Needed so QTest::addColumn<Button> and QFETCH can carry the enum.
Q_DECLARE_METATYPE(Navigator::Button)

class TestNavigator : public QObject {
    Q_OBJECT

private slots:
    void movesWithinTheRecords_data();
    void movesWithinTheRecords();
    void buttonsFollowThePosition();
};

void TestNavigator::movesWithinTheRecords_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<Button>("button");
    QTest::addColumn<int>("to");

    // Paging moves 5 rows: from 7 back to 2, and forward from 2 to 7. From 3, paging back stops at
    // 0, and from 7 paging forward stops at 11 instead of 12.
    QTest::newRow("first") << 7 << Button::First << 0;
    QTest::newRow("previous page") << 7 << Button::PriorPage << 2;
    QTest::newRow("previous page stops at the first") << 3 << Button::PriorPage << 0;
    QTest::newRow("previous") << 7 << Button::Prior << 6;
    QTest::newRow("next") << 7 << Button::Next << 8;
    QTest::newRow("next page") << 2 << Button::NextPage << 7;
    QTest::newRow("next page stops at the last") << 7 << Button::NextPage << 11;
    QTest::newRow("last") << 7 << Button::Last << 11;
}

void TestNavigator::movesWithinTheRecords()
{
    QFETCH(int, from);
    QFETCH(Button, button);
    QFETCH(int, to);
    CompanyFixture company;
    for (int i = 0; i < 12; ++i)
        company.addHeader(QString::number(i));
    fb::Dataset& headers = company.module.Tbl_Fatura_Ust;
    Navigator navigator;
    navigator.setPageSize(5);
    // The position is read back from Tbl_Fatura_Ust, so clicks through this binding must move that
    // dataset.
    navigator.bind(&company.module.Ds_Fatura_Ust);
    headers.moveTo(from);

    navigator.button(button)->click();

    QCOMPARE(headers.currentRow(), to);
}

void TestNavigator::buttonsFollowThePosition()
{
    CompanyFixture company;
    Navigator navigator;
    navigator.bind(&company.module.Ds_Fatura_Ust);
    // One + or - per button, in the order First, PriorPage, Prior, Next, NextPage, Last.
    const auto enabled = [&] {
        QString states;
        for (Button b : {Button::First, Button::PriorPage, Button::Prior, Button::Next, Button::NextPage, Button::Last})
            states += navigator.button(b)->isEnabled() ? u'+' : u'-';
        return states;
    };
    QCOMPARE(enabled(), QStringLiteral("------"));

    company.addHeader();
    QCOMPARE(enabled(), QStringLiteral("------"));
    company.addHeader();
    // After the second record is added it is current and last, so only the backward buttons are
    // on; first() turns that around.
    QCOMPARE(enabled(), QStringLiteral("+++---"));
    company.module.Tbl_Fatura_Ust.first();
    QCOMPARE(enabled(), QStringLiteral("---+++"));
    company.module.Tbl_Fatura_Ust.close();
    QCOMPARE(enabled(), QStringLiteral("------"));
}

QTEST_MAIN(TestNavigator)
#include "tst_navigator.moc"
