/*
 * Tests that the invoice lines and VAT totals datasets follow the current header as it changes.
 * init stores two headers, gives the first lines priced 11 and 12 at rate 18 and the second a line
 * priced 21 at rate 8, then opens the VAT totals. linePrices and vatRates walk a detail dataset
 * from first to eof and collect one field. The cases move the current header by locate, by walking
 * or by a filter, and check the details when there is no header, after a close, after a full
 * refresh and after a delete.
 */
#include "support/company_fixture.h"

#include <QtTest>

// The invoice lines and the VAT breakdown show the current header's rows, and none
// when there is no current header.
class TestMasterDetail : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void detailsFollowTheCurrentHeader_data();
    void detailsFollowTheCurrentHeader();
    void noHeaderMeansNoDetails();
    void closingTheHeadersEmptiesTheDetails();
    void fullRefreshOfHeadersKeepsTheDetails();
    void deletedHeaderHandsOverToItsNeighbour();

private:
    // Each invoice's lines have prices naming it: 11, 12 for the first, 21 for the second.
    QStringList linePrices();
    QStringList vatRates();
    void moveTo(qint64 header);

    std::unique_ptr<CompanyFixture> m_fixture;
    qint64 m_first = 0;
    qint64 m_second = 0;
};

void TestMasterDetail::init()
{
    m_fixture = std::make_unique<CompanyFixture>();
    m_first = m_fixture->addHeader();
    m_second = m_fixture->addHeader();
    // The second header's line is added between the first header's two lines, so the details
    // cannot pass just by following insertion order.
    m_fixture->addLine(m_first, "1", "11", "", "18");
    m_fixture->addLine(m_second, "1", "21", "", "8");
    m_fixture->addLine(m_first, "1", "12", "", "18");
    m_fixture->module.Tbl_Kdv_Toplam.open();
}

void TestMasterDetail::cleanup()
{
    m_fixture.reset();
}

QStringList TestMasterDetail::linePrices()
{
    fb::Dataset& lines = m_fixture->module.Tbl_Fatura_Alt;
    QStringList prices;
    // Walks the lines from first to eof, which moves their current row, and collects each price as
    // an integer.
    for (lines.first(); !lines.eof(); lines.next())
        prices << QString::number(lines.fieldByName(QStringLiteral("BIRIM_FIYAT")).asInteger());
    return prices;
}

QStringList TestMasterDetail::vatRates()
{
    fb::Dataset& vat = m_fixture->module.Tbl_Kdv_Toplam;
    QStringList rates;
    for (vat.first(); !vat.eof(); vat.next())
        rates << QString::number(vat.fieldByName(QStringLiteral("KDV_ORANI")).asInteger());
    return rates;
}

void TestMasterDetail::moveTo(qint64 header)
{
    // QVERIFY returns only from this helper, so a failed locate marks the test failed while the
    // caller goes on.
    QVERIFY(m_fixture->module.Tbl_Fatura_Ust.locate(QStringLiteral("ID"), fb::Value::integer(header)));
}

void TestMasterDetail::detailsFollowTheCurrentHeader_data()
{
    QTest::addColumn<QString>("move"); // how the other header becomes current

    QTest::newRow("locate") << "locate";
    QTest::newRow("next and first") << "walk";
    QTest::newRow("filter") << "filter";
}

void TestMasterDetail::detailsFollowTheCurrentHeader()
{
    QFETCH(QString, move);

    fb::Dataset& headers = m_fixture->module.Tbl_Fatura_Ust;
    moveTo(m_first);
    QCOMPARE(linePrices(), QStringList({"11", "12"}));
    QCOMPARE(vatRates(), QStringList({"18"}));

    if (move == QLatin1String("locate")) {
        moveTo(m_second);
    } else if (move == QLatin1String("walk")) {
        // With only two headers, either the first one is already the second invoice or one next
        // reaches it.
        headers.first();
        if (headers.fieldByName(QStringLiteral("ID")).asInteger() != m_second)
            headers.next();
    } else {
        const int key = headers.fieldIndex(QStringLiteral("ID"));
        const qint64 wanted = m_second;
        // Keeping only the second header's ID makes it the one current row.
        headers.setFilter([key, wanted](const fb::Row& row) { return row[size_t(key)].asInteger() == wanted; });
    }
    QCOMPARE(headers.fieldByName(QStringLiteral("ID")).asInteger(), m_second);
    QCOMPARE(linePrices(), QStringList({"21"}));
    QCOMPARE(vatRates(), QStringList({"8"}));
}

void TestMasterDetail::noHeaderMeansNoDetails()
{
    fb::Dataset& headers = m_fixture->module.Tbl_Fatura_Ust;
    // A filter that rejects every row leaves no current header.
    headers.setFilter([](const fb::Row&) { return false; });
    QCOMPARE(m_fixture->module.Tbl_Fatura_Alt.recordCount(), 0);
    QCOMPARE(m_fixture->module.Tbl_Kdv_Toplam.recordCount(), 0);

    headers.clearFilter();
    moveTo(m_first);
    // A new header that has not been posted has no lines or VAT rows, and cancel returns to the
    // first header with its two lines.
    headers.insert();
    QCOMPARE(m_fixture->module.Tbl_Fatura_Alt.recordCount(), 0);
    QCOMPARE(m_fixture->module.Tbl_Kdv_Toplam.recordCount(), 0);
    headers.cancel();
    QCOMPARE(linePrices(), QStringList({"11", "12"}));
}

void TestMasterDetail::closingTheHeadersEmptiesTheDetails()
{
    fb::Dataset& headers = m_fixture->module.Tbl_Fatura_Ust;
    moveTo(m_first);
    headers.close();
    QCOMPARE(m_fixture->module.Tbl_Fatura_Alt.recordCount(), 0);
    QCOMPARE(m_fixture->module.Tbl_Kdv_Toplam.recordCount(), 0);

    headers.open();
    moveTo(m_second);
    QCOMPARE(linePrices(), QStringList({"21"}));
}

void TestMasterDetail::fullRefreshOfHeadersKeepsTheDetails()
{
    fb::Dataset& headers = m_fixture->module.Tbl_Fatura_Ust;
    headers.first();
    // Picks whichever header the dataset does not start on, so the full refresh has to keep a
    // current row that is not the first.
    const qint64 other = headers.fieldByName(QStringLiteral("ID")).asInteger() == m_first ? m_second : m_first;
    moveTo(other);
    headers.fullRefresh();
    QCOMPARE(headers.fieldByName(QStringLiteral("ID")).asInteger(), other);
    QCOMPARE(linePrices(), other == m_first ? QStringList({"11", "12"}) : QStringList({"21"}));
}

void TestMasterDetail::deletedHeaderHandsOverToItsNeighbour()
{
    fb::Dataset& headers = m_fixture->module.Tbl_Fatura_Ust;
    fb::Dataset& lines = m_fixture->module.Tbl_Fatura_Alt;
    moveTo(m_first);
    // All of the first header's lines are removed before the header itself; afterwards the second
    // header, the only one left, becomes current with its line and rate.
    while (!lines.isEmpty())
        lines.remove();
    headers.remove();
    QCOMPARE(headers.recordCount(), 1);
    QCOMPARE(headers.fieldByName(QStringLiteral("ID")).asInteger(), m_second);
    QCOMPARE(linePrices(), QStringList({"21"}));
    QCOMPARE(vatRates(), QStringList({"8"}));
}

QTEST_GUILESS_MAIN(TestMasterDetail)
#include "tst_master_detail.moc"
