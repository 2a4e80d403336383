/*
 * Tests the money values the company database computes for invoice lines, header totals and the
 * VAT breakdown, as the module datasets Tbl_Fatura_Alt, Tbl_Fatura_Ust and Tbl_Kdv_Toplam show
 * them. CompanyFixture's addHeader and addLine create the records. Each test compares the
 * datasets' text against expected amounts, often rounded to two decimals. storedTotals reads the
 * header row through a separate statement, so that what the database holds can be compared with
 * what the header dataset shows.
 */
#include "support/company_fixture.h"
#include "support/second_connection.h"

#include <QtTest>

// The money values the company database computes for invoice lines, header totals and the
// VAT breakdown, as the program reads them back after each store.
class TestInvoiceCalculation : public QObject {
    Q_OBJECT

private slots:
    void lineValues_data();
    void lineValues();
    void headerTotalsFollowTheLines();
    void movedLineLeavesOneHeaderForAnother();
    void staleHeaderTotalsDoNotStick_data();
    void staleHeaderTotalsDoNotStick();
    void vatBreakdownHasOneRowPerRate();
    void vatBreakdownOfInvoiceWithoutLinesIsEmpty();

private:
    static QStringList totals(fb::Dataset& headers);
    static QStringList storedTotals(CompanyFixture& f, qint64 headerId);
};

// Reads the four totals from the header dataset's current record, in the same column order that
// storedTotals uses.
QStringList TestInvoiceCalculation::totals(fb::Dataset& headers)
{
    QStringList values;
    for (const char* name : {"ARA_TOPLAM", "ISKONTO_TOPLAM", "KDV_TOPLAM", "GENEL_TOPLAM"})
        values << headers.fieldByName(QLatin1String(name)).asString();
    return values;
}

// Runs in the module transaction, so it sees changes that have not yet been committed. It takes
// rows.at(0), so the header ID must exist.
QStringList TestInvoiceCalculation::storedTotals(CompanyFixture& f, qint64 headerId)
{
    fb::Statement query(f.module.Database, f.module.Transaction,
                        QStringLiteral("SELECT ARA_TOPLAM, ISKONTO_TOPLAM, KDV_TOPLAM, GENEL_TOPLAM "
                                       "FROM SATIS_FATURASI_UST WHERE ID = :ID"));
    const auto rows = query.fetchAll({fb::Value::integer(headerId)});
    QStringList values;
    for (const fb::Value& v : rows.at(0))
        values << v.asString();
    return values;
}

void TestInvoiceCalculation::lineValues_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("discountRate");
    QTest::addColumn<QString>("vatRate");
    QTest::addColumn<QStringList>("expected"); // TUTAR, INDIRIM_TUTARI, MATRAH, KDV_TUTARI, KDVLI_MATRAH

    // clang-format off
    QTest::newRow("discount and vat") << "2" << "10" << "10" << "18"
                                      << QStringList{"20.00", "2.00", "18.00", "3.24", "21.24"};
    QTest::newRow("vat 0") << "3" << "5" << "" << "0" << QStringList{"15.00", "0.00", "15.00", "0.00", "15.00"};
    QTest::newRow("all inputs empty") << "" << "" << "" << ""
                                      << QStringList{"0.00", "0.00", "0.00", "0.00", "0.00"};
    QTest::newRow("empty quantity") << "" << "12.5" << "10" << "18"
                                    << QStringList{"0.00", "0.00", "0.00", "0.00", "0.00"};
    // 1.5 × 0.07 = 0.105, which rounds to 0.11, and -0.105 rounds to -0.11, so halves are rounded
    // away from zero.
    QTest::newRow("half kurus") << "1.5" << "0.07" << "" << ""
                                << QStringList{"0.11", "0.00", "0.11", "0.00", "0.11"};
    QTest::newRow("negative half kurus") << "-1.5" << "0.07" << "" << ""
                                         << QStringList{"-0.11", "0.00", "-0.11", "0.00", "-0.11"};
    QTest::newRow("negative price") << "2" << "-10" << "10" << "18"
                                    << QStringList{"-20.00", "-2.00", "-18.00", "-3.24", "-21.24"};
    // A negative rate raises the base: 100 less a -10% discount gives 110.00, and 18% of that is
    // 19.80.
    QTest::newRow("negative discount rate") << "1" << "100" << "-10" << "18"
                                            << QStringList{"100.00", "-10.00", "110.00", "19.80", "129.80"};
    // The 10% discount of 0.025 rounds to 0.03, leaving a base of 0.22, and 18% of 0.22 = 0.0396
    // rounds to 0.04. The next row, 3 × 12.3456 = 37.0368, gives 37.04, and 8% of that is 2.96.
    QTest::newRow("vat on the rounded base") << "1" << "0.25" << "10" << "18"
                                             << QStringList{"0.25", "0.03", "0.22", "0.04", "0.26"};
    QTest::newRow("four decimal price") << "3" << "12.3456" << "0" << "8"
                                        << QStringList{"37.04", "0.00", "37.04", "2.96", "40.00"};
    QTest::newRow("full discount") << "4" << "25" << "100" << "18"
                                   << QStringList{"100.00", "100.00", "0.00", "0.00", "0.00"};
    // The amount keeps all of its integer digits while being cut to two decimals: 18% of
    // 1000000000000.12 is 180000000000.0216, which becomes 180000000000.02.
    QTest::newRow("10^12 from the price")
        << "1" << "1000000000000.1234" << "" << "18"
        << QStringList{"1000000000000.12", "0.00", "1000000000000.12", "180000000000.02", "1180000000000.14"};
    QTest::newRow("10^12 from the quantity")
        << "1000000000" << "999.9999" << "" << "18"
        << QStringList{"999999900000.00", "0.00", "999999900000.00", "179999982000.00", "1179999882000.00"};
    // clang-format on
}

void TestInvoiceCalculation::lineValues()
{
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, discountRate);
    QFETCH(QString, vatRate);
    QFETCH(QStringList, expected);

    CompanyFixture f;
    f.addLine(f.addHeader(), quantity, price, discountRate, vatRate);
    fb::Dataset& lines = f.module.Tbl_Fatura_Alt;
    QStringList values;
    for (const char* name : {"TUTAR", "INDIRIM_TUTARI", "MATRAH", "KDV_TUTARI", "KDVLI_MATRAH"})
        values << lines.fieldByName(QLatin1String(name)).asString();
    QCOMPARE(values, expected);

    const fb::Field storedPrice = lines.fieldByName(QStringLiteral("BIRIM_FIYAT"));
    // The price must be stored exactly as it was parsed, with all four decimals, and stay null
    // when it was left empty.
    QCOMPARE(storedPrice.isNull(), price.isEmpty());
    if (!price.isEmpty())
        QCOMPARE(storedPrice.value(), fb::Value(*core::Decimal::parse(price, -1, core::DecimalNotation::Plain)));
}

void TestInvoiceCalculation::headerTotalsFollowTheLines()
{
    CompanyFixture f;
    fb::Dataset& headers = f.module.Tbl_Fatura_Ust;
    fb::Dataset& lines = f.module.Tbl_Fatura_Alt;
    const qint64 header = f.addHeader();
    QCOMPARE(totals(headers), QStringList({"0.00", "0.00", "0.00", "0.00"}));

    // Each line is 0.105 before rounding: the totals add the rounded lines.
    f.addLine(header, "1.5", "0.07", "", "18");
    f.addLine(header, "1.5", "0.07", "", "18");
    QCOMPARE(totals(headers), QStringList({"0.22", "0.00", "0.04", "0.26"}));

    // Trace: the current line becomes 100 × 0.07 = 7.00, less a 50% discount of 3.50, giving a
    // base of 3.50 and VAT of 0.63. Together with the other line at 0.11 and 0.02, that is 7.11,
    // 3.50, 0.65 and a total of 3.61 + 0.65 = 4.26.
    lines.edit();
    lines.fieldByName(QStringLiteral("ISKONTO_ORANI")).setInteger(50);
    lines.fieldByName(QStringLiteral("MIKTAR")).setInteger(100);
    lines.post();
    QCOMPARE(totals(headers), QStringList({"7.11", "3.50", "0.65", "4.26"}));

    // Each remove() recomputes the totals, and after the last line is removed they return to zero.
    // The comparison with storedTotals shows that the database agrees with the dataset.
    lines.remove();
    QCOMPARE(totals(headers), QStringList({"0.11", "0.00", "0.02", "0.13"}));
    lines.remove();
    QCOMPARE(totals(headers), QStringList({"0.00", "0.00", "0.00", "0.00"}));
    QCOMPARE(storedTotals(f, header), totals(headers));
}

void TestInvoiceCalculation::movedLineLeavesOneHeaderForAnother()
{
    CompanyFixture f;
    const qint64 target = f.addHeader();
    const qint64 source = f.addHeader();
    f.addLine(target, "1", "10", "", "18");
    f.addLine(source, "2", "10", "", "18");
    QCOMPARE(storedTotals(f, target), QStringList({"10.00", "0.00", "1.80", "11.80"}));

    fb::Dataset& lines = f.module.Tbl_Fatura_Alt;
    lines.edit();
    // Reassigning FATURA_ID must recompute both headers. The target grows from 10 to 10 + 20 =
    // 30.00, with VAT of 5.40.
    lines.fieldByName(QStringLiteral("FATURA_ID")).setInteger(target);
    lines.post();

    // The header dataset reads as the source header, the one added last, which the moved line has
    // now left.
    QCOMPARE(totals(f.module.Tbl_Fatura_Ust), QStringList({"0.00", "0.00", "0.00", "0.00"}));
    QCOMPARE(storedTotals(f, source), QStringList({"0.00", "0.00", "0.00", "0.00"}));
    QCOMPARE(storedTotals(f, target), QStringList({"30.00", "0.00", "5.40", "35.40"}));
}

void TestInvoiceCalculation::staleHeaderTotalsDoNotStick_data()
{
    QTest::addColumn<bool>("throughLines"); // the line stored through the lines dataset or a statement of its own

    QTest::newRow("lines dataset stores the header first") << true;
    QTest::newRow("header posted after the line changed") << false;
}

void TestInvoiceCalculation::staleHeaderTotalsDoNotStick()
{
    QFETCH(bool, throughLines);

    CompanyFixture f;
    fb::Dataset& headers = f.module.Tbl_Fatura_Ust;
    const qint64 header = f.addHeader();
    const qint64 line = f.addLine(header, "1", "10", "", "18");

    // The header is in Edit while its line changes, and the header still holds the totals of
    // 10.00, 1.80 and 11.80 read before that change. In both cases it must end in Browse with
    // SEVK_NO kept and the new totals of 30.00, 5.40 and 35.40 shown and stored.
    headers.edit();
    headers.fieldByName(QStringLiteral("SEVK_NO")).setString(QStringLiteral("IRS-1"));
    if (throughLines) {
        fb::Dataset& lines = f.module.Tbl_Fatura_Alt;
        lines.edit();
        lines.fieldByName(QStringLiteral("MIKTAR")).setInteger(3);
        lines.post();
    } else {
        // This statement changes the line without going through the lines dataset, so the header's
        // post must not write its old totals back.
        fb::Statement(f.module.Database, f.module.Transaction,
                      QStringLiteral("UPDATE SATIS_FATURASI_ALT SET MIKTAR = 3 WHERE ID = :ID"))
            .execute({fb::Value::integer(line)});
        headers.post();
    }

    QCOMPARE(headers.state(), fb::DatasetState::Browse);
    QCOMPARE(headers.fieldByName(QStringLiteral("SEVK_NO")).asString(), QStringLiteral("IRS-1"));
    const QStringList expected{"30.00", "0.00", "5.40", "35.40"};
    QCOMPARE(totals(headers), expected);
    QCOMPARE(storedTotals(f, header), expected);
}

void TestInvoiceCalculation::vatBreakdownHasOneRowPerRate()
{
    CompanyFixture f;
    const qint64 header = f.addHeader();
    f.addLine(header, "2", "10", "", "18");
    f.addLine(header, "1", "5", "10", "18");
    f.addLine(header, "1", "10", "", "8");
    f.addLine(header, "3", "1", "", "0");

    fb::Dataset& vat = f.module.Tbl_Kdv_Toplam;
    // Reopening rereads the breakdown after all four lines were stored.
    vat.close();
    vat.open();
    QMap<QString, QStringList> rows;
    for (vat.first(); !vat.eof(); vat.next())
        rows.insert(vat.fieldByName(QStringLiteral("KDV_ORANI")).asString(),
                    {vat.fieldByName(QStringLiteral("MATRAH")).asString(),
                     vat.fieldByName(QStringLiteral("KDVTUTAR")).asString()});
    // Rates are the keys, so the order of the rows does not matter. At 18%: 20.00 + (5 − 0.50) =
    // 24.50, with VAT of 4.41. At 8%: 10.00, with 0.80. At 0%: 3.00. The header total is 38.00
    // less 0.50, plus 5.21, giving 42.71.
    const QMap<QString, QStringList> expected{
        {"18.00", {"24.50", "4.41"}}, {"8.00", {"10.00", "0.80"}}, {"0.00", {"3.00", "0.00"}}};
    QCOMPARE(rows, expected);
    QCOMPARE(totals(f.module.Tbl_Fatura_Ust), QStringList({"38.00", "0.50", "5.21", "42.71"}));
}

void TestInvoiceCalculation::vatBreakdownOfInvoiceWithoutLinesIsEmpty()
{
    CompanyFixture f;
    f.addLine(f.addHeader(), "1", "10", "", "18");
    f.addHeader();
    fb::Dataset& vat = f.module.Tbl_Kdv_Toplam;
    // The breakdown follows the header added last, which has no lines, so it is empty even though
    // the first header has one line.
    vat.open();
    QCOMPARE(vat.recordCount(), 0);
    QVERIFY(vat.eof());
}

QTEST_GUILESS_MAIN(TestInvoiceCalculation)
#include "tst_invoice_calculation.moc"
