/*
 * Adds customers and service items through the module's datasets, then sets the key on an invoice
 * header or line. It checks which columns the database fills in from the named record, and which
 * values typed by the user survive later posts. The helpers edit and post in one step, so every
 * check reads the row after a store has completed.
 */
#include "support/company_fixture.h"

#include <QtTest>

namespace {

// The customer columns expected in an invoice header. addCustomer fills each one with the name, a
// space and the column, so a copied value shows which customer and which column it came from.
const char* const kCopiedCustomerFields[] = {"CARI_KODU", "UNVANI",        "OZEL_KOD", "ADRES_1", "ADRES_2", "SICIL_NO",
                                             "DOSYA_NO",  "VERGI_DAIRESI", "VERGI_NO", "IL",      "ILCE",    "EPOSTA"};

} // namespace

// The customer's columns the company database copies into an invoice header, and the
// service item's columns it copies into a line, when the key that names them changes.
class TestCopiedValues : public QObject {
    Q_OBJECT

private slots:
    void customerColumnsFollowTheCustomerKey();
    void itemColumnsFillTheLine_data();
    void itemColumnsFillTheLine();
    void typedLineValuesStayUntilTheItemChanges();

private:
    static qint64 addCustomer(CompanyFixture& f, const QString& name);
    static qint64 addItem(CompanyFixture& f, const QString& code, const QString& price, int vatRate);
    static void setAndPost(fb::Dataset& dataset, const QString& field, const fb::Value& value);
    static QStringList customerColumns(fb::Dataset& headers);
};

qint64 TestCopiedValues::addCustomer(CompanyFixture& f, const QString& name)
{
    fb::Dataset& customers = f.module.Tbl_Cari_Kart;
    customers.open();
    customers.append();
    for (const char* field : kCopiedCustomerFields)
        customers.fieldByName(QLatin1String(field)).setString(name + QLatin1Char(' ') + QLatin1String(field));
    customers.post();
    // The key is read back after post, when the new row holds it.
    return customers.fieldByName(QStringLiteral("ID")).asInteger();
}

qint64 TestCopiedValues::addItem(CompanyFixture& f, const QString& code, const QString& price, int vatRate)
{
    fb::Dataset& items = f.module.Tbl_Stok_Kart;
    items.open();
    items.append();
    items.fieldByName(QStringLiteral("STOK_KODU")).setString(code);
    items.fieldByName(QStringLiteral("STOK_ADI")).setString(QStringLiteral("Hizmet ") + code);
    items.fieldByName(QStringLiteral("BIRIM")).setString(QStringLiteral("ADET"));
    // The price is given as text; lines later read it back with four decimals.
    items.fieldByName(QStringLiteral("BIRIM_FIYAT")).setString(price);
    items.fieldByName(QStringLiteral("KDV")).setInteger(vatRate);
    items.post();
    return items.fieldByName(QStringLiteral("ID")).asInteger();
}

// Each call is a complete edit and post, so whatever the database does on store has happened
// before the caller reads the row.
void TestCopiedValues::setAndPost(fb::Dataset& dataset, const QString& field, const fb::Value& value)
{
    dataset.edit();
    dataset.fieldByName(field).setValue(value);
    dataset.post();
}

QStringList TestCopiedValues::customerColumns(fb::Dataset& headers)
{
    QStringList values;
    for (const char* field : kCopiedCustomerFields)
        values << headers.fieldByName(QLatin1String(field)).asString();
    return values;
}

void TestCopiedValues::customerColumnsFollowTheCustomerKey()
{
    CompanyFixture f;
    const qint64 ali = addCustomer(f, QStringLiteral("Ali"));
    const qint64 ayse = addCustomer(f, QStringLiteral("Ayşe"));
    const auto columnsOf = [](const QString& name) {
        QStringList values;
        for (const char* field : kCopiedCustomerFields)
            values << name + QLatin1Char(' ') + QLatin1String(field);
        return values;
    };

    fb::Dataset& headers = f.module.Tbl_Fatura_Ust;
    f.addHeader();
    // Setting the key copies every listed column from Ali.
    setAndPost(headers, QStringLiteral("CARI_KART_ID"), fb::Value::integer(ali));
    QCOMPARE(customerColumns(headers), columnsOf(QStringLiteral("Ali")));

    // What the user types over the copied values stays while the customer stays.
    setAndPost(headers, QStringLiteral("UNVANI"), fb::Value(QStringLiteral("Ali Veli")));
    setAndPost(headers, QStringLiteral("SEVK_NO"), fb::Value(QStringLiteral("1")));
    f.addLine(headers.fieldByName(QStringLiteral("ID")).asInteger(), "1", "10");
    QCOMPARE(headers.fieldByName(QStringLiteral("UNVANI")).asString(), QStringLiteral("Ali Veli"));

    // Changing the key replaces all copied columns, the typed UNVANI included.
    setAndPost(headers, QStringLiteral("CARI_KART_ID"), fb::Value::integer(ayse));
    QCOMPARE(customerColumns(headers), columnsOf(QStringLiteral("Ayşe")));

    // A new header given the key before its first post gets the copied columns too.
    headers.insert();
    headers.fieldByName(QStringLiteral("CARI_KART_ID")).setInteger(ali);
    headers.post();
    QCOMPARE(customerColumns(headers), columnsOf(QStringLiteral("Ali")));
}

void TestCopiedValues::itemColumnsFillTheLine_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("expectedQuantity");
    QTest::addColumn<QString>("amount");

    // clang-format off
    QTest::newRow("quantity left empty") << "" << "1.0000" << "12.35";
    // Amounts are quantity times the item price 12.3456, rounded to two places. 3 × 12.3456 =
    // 37.0368 gives 37.04, and an empty quantity counts as 1, giving 12.35. The 8% VAT is not part
    // of TUTAR.
    QTest::newRow("quantity given") << "3" << "3.0000" << "37.04";
    // clang-format on
}

void TestCopiedValues::itemColumnsFillTheLine()
{
    QFETCH(QString, quantity);
    QFETCH(QString, expectedQuantity);
    QFETCH(QString, amount);

    CompanyFixture f;
    const qint64 item = addItem(f, QStringLiteral("520.010"), QStringLiteral("12.3456"), 8);
    const qint64 header = f.addHeader();
    fb::Dataset& lines = f.module.Tbl_Fatura_Alt;
    lines.open();
    lines.append();
    lines.fieldByName(QStringLiteral("FATURA_ID")).setInteger(header);
    lines.fieldByName(QStringLiteral("STOK_KART_ID")).setInteger(item);
    lines.fieldByName(QStringLiteral("MIKTAR")).setString(quantity);
    lines.post();

    QCOMPARE(lines.fieldByName(QStringLiteral("STOK_KODU")).asString(), QStringLiteral("520.010"));
    QCOMPARE(lines.fieldByName(QStringLiteral("STOK_ADI")).asString(), QStringLiteral("Hizmet 520.010"));
    QCOMPARE(lines.fieldByName(QStringLiteral("BIRIM_FIYAT")).asString(), QStringLiteral("12.3456"));
    // The VAT rate is copied from the item's KDV and shown with two decimals.
    QCOMPARE(lines.fieldByName(QStringLiteral("KDV_ORANI")).asString(), QStringLiteral("8.00"));
    QCOMPARE(lines.fieldByName(QStringLiteral("MIKTAR")).asString(), expectedQuantity);
    QCOMPARE(lines.fieldByName(QStringLiteral("TUTAR")).asString(), amount);
    // The header's subtotal follows the single line's amount.
    QCOMPARE(f.module.Tbl_Fatura_Ust.fieldByName(QStringLiteral("ARA_TOPLAM")).asString(), amount);
}

void TestCopiedValues::typedLineValuesStayUntilTheItemChanges()
{
    CompanyFixture f;
    const qint64 first = addItem(f, QStringLiteral("A"), QStringLiteral("10"), 18);
    const qint64 second = addItem(f, QStringLiteral("B"), QStringLiteral("20"), 8);
    const qint64 header = f.addHeader();
    f.addLine(header, QStringLiteral("2"), QStringLiteral("5"));
    fb::Dataset& lines = f.module.Tbl_Fatura_Alt;
    lines.edit();
    lines.fieldByName(QStringLiteral("STOK_ADI")).setString(QStringLiteral("Elle yazılan"));
    lines.post();
    QCOMPARE(lines.fieldByName(QStringLiteral("STOK_ADI")).asString(), QStringLiteral("Elle yazılan"));
    // The line was added without naming an item, so nothing was copied and the typed name stays.
    QVERIFY2(lines.fieldByName(QStringLiteral("STOK_KODU")).isNull(), "key 0 names no item");

    // Naming an item replaces the typed name, but the quantity already on the line stays at 2.
    setAndPost(lines, QStringLiteral("STOK_KART_ID"), fb::Value::integer(first));
    QCOMPARE(lines.fieldByName(QStringLiteral("STOK_ADI")).asString(), QStringLiteral("Hizmet A"));
    QCOMPARE(lines.fieldByName(QStringLiteral("MIKTAR")).asString(), QStringLiteral("2.0000"));

    setAndPost(lines, QStringLiteral("BIRIM_FIYAT"), fb::Value(QStringLiteral("7.5")));
    setAndPost(lines, QStringLiteral("MIKTAR"), fb::Value(QStringLiteral("4")));
    QCOMPARE(lines.fieldByName(QStringLiteral("BIRIM_FIYAT")).asString(), QStringLiteral("7.5000"));
    // Price and quantity typed after the item was set are kept and used: 7.5 × 4 = 30.00.
    QCOMPARE(lines.fieldByName(QStringLiteral("TUTAR")).asString(), QStringLiteral("30.00"));

    // A different item replaces price and VAT rate again, while the typed quantity 4 stays: 20 × 4
    // = 80.00.
    setAndPost(lines, QStringLiteral("STOK_KART_ID"), fb::Value::integer(second));
    QCOMPARE(lines.fieldByName(QStringLiteral("BIRIM_FIYAT")).asString(), QStringLiteral("20.0000"));
    QCOMPARE(lines.fieldByName(QStringLiteral("KDV_ORANI")).asString(), QStringLiteral("8.00"));
    QCOMPARE(lines.fieldByName(QStringLiteral("TUTAR")).asString(), QStringLiteral("80.00"));

    // A key past the two items added here; the values copied from item B must remain.
    setAndPost(lines, QStringLiteral("STOK_KART_ID"), fb::Value::integer(second + 100));
    QCOMPARE(lines.fieldByName(QStringLiteral("STOK_KODU")).asString(), QStringLiteral("B"));
}

QTEST_GUILESS_MAIN(TestCopiedValues)
#include "tst_copied_values.moc"
