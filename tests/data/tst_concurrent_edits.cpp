#include "support/caught_error.h"
#include "support/company_fixture.h"
#include "support/second_connection.h"
#include "support/second_module.h"

#include <QtTest>

namespace {

// "sil" deletes the current row; "COLUMN=value" edits one column and stores it.
void act(fb::Dataset& customers, const QString& action)
{
    if (action == QLatin1String("sil")) {
        customers.remove();
        return;
    }
    customers.edit();
    customers.fieldByName(action.section(QLatin1Char('='), 0, 0)).setString(action.section(QLatin1Char('='), 1));
    customers.post();
}

QString shown(fb::Dataset& customers, const char* column)
{
    return customers.fieldByName(QLatin1String(column)).asString();
}

} // namespace

// Two copies of the program change the same customer, one after the other: a change is
// never lost without a word, and a store that wrote nothing never passes for success.
class TestConcurrentEdits : public QObject {
    Q_OBJECT

private slots:
    void laterChangeNeverOverwritesUnseen_data();
    void laterChangeNeverOverwritesUnseen();
    void changeHeldByAnotherIsRefusedAtOnce();
};

void TestConcurrentEdits::laterChangeNeverOverwritesUnseen_data()
{
    QTest::addColumn<QString>("first");  // A's change, committed
    QTest::addColumn<QString>("second"); // then B's, on the row as B read it before
    QTest::addColumn<bool>("refused");   // B is told and shown the stored row
    QTest::addColumn<QString>("bShows"); // ADRES_1|SICIL_NO in B after the refusal, empty: row gone
    QTest::addColumn<QString>("stored"); // ADRES_1|SICIL_NO at the end (B repeats a refused step), empty: deleted

    // clang-format off
    QTest::newRow("different columns: both kept")
        << "ADRES_1=Yeni adres" << "SICIL_NO=200" << false << "" << "Yeni adres|200";
    QTest::newRow("same column: B sees A's row, then stores knowingly")
        << "ADRES_1=A adresi" << "ADRES_1=B adresi" << true << "B adresi|100" << "B adresi|100";
    QTest::newRow("edited after a delete")
        << "sil" << "SICIL_NO=200" << true << "" << "";
    QTest::newRow("deleted after an edit: B sees the change, then deletes knowingly")
        << "SICIL_NO=300" << "sil" << true << "Eski adres|300" << "";
    QTest::newRow("deleted twice") << "sil" << "sil" << true << "" << "";
    // clang-format on
}

void TestConcurrentEdits::laterChangeNeverOverwritesUnseen()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, refused);
    QFETCH(QString, bShows);
    QFETCH(QString, stored);

    CompanyFixture f;
    SecondConnection(f.file()).execute(
        QStringLiteral("INSERT INTO CARI_KART (UNVANI, ADRES_1, SICIL_NO) VALUES ('HASTA', 'Eski adres', '100')"));
    SecondModule other(f.file());
    fb::Dataset& a = f.module.Tbl_Cari_Kart;
    fb::Dataset& b = other.module.Tbl_Cari_Kart;
    a.open();
    b.open();

    act(a, first);
    f.module.Transaction.commitRetaining();
    const auto error = caughtError([&] { act(b, second); });

    QCOMPARE(bool(error), refused);
    if (refused) {
        QCOMPARE(error->message(), fb::changedElsewhereMessage());
        QCOMPARE(b.recordCount(), bShows.isEmpty() ? 0 : 1);
        if (!bShows.isEmpty()) {
            QCOMPARE(shown(b, "ADRES_1") + QLatin1Char('|') + shown(b, "SICIL_NO"), bShows);
            QCOMPARE(b.state(), second == QLatin1String("sil") ? fb::DatasetState::Browse : fb::DatasetState::Edit);
            if (second == QLatin1String("sil"))
                b.remove();
            else
                b.post();
        }
    }
    other.module.Transaction.commitRetaining();

    const auto rows = SecondConnection(f.file()).select(QStringLiteral("SELECT ADRES_1, SICIL_NO FROM CARI_KART"));
    QCOMPARE(rows.empty() ? QString() : rows.front()[0].asString() + QLatin1Char('|') + rows.front()[1].asString(),
             stored);
}

// A row another user has changed and not yet committed cannot be stored: said at once.
void TestConcurrentEdits::changeHeldByAnotherIsRefusedAtOnce()
{
    CompanyFixture f;
    SecondConnection(f.file()).execute(QStringLiteral("INSERT INTO CARI_KART (UNVANI) VALUES ('HASTA')"));
    fb::Dataset& customers = f.module.Tbl_Cari_Kart;
    customers.open();
    SecondConnection holder(f.file());
    holder.execute(QStringLiteral("UPDATE CARI_KART SET ADRES_1 = 'Tutulan'"));

    const auto error = caughtError([&] { act(customers, QStringLiteral("SICIL_NO=5")); });

    QVERIFY(error);
    QCOMPARE(customers.state(), fb::DatasetState::Edit);
    QCOMPARE(shown(customers, "SICIL_NO"), QStringLiteral("5"));
}

QTEST_GUILESS_MAIN(TestConcurrentEdits)
#include "tst_concurrent_edits.moc"
