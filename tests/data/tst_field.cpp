/*
 * Tests fb::Field, the accessor that fieldByName returns for a column of the current record. It
 * covers lookup by name in any case, writes as integer, decimal or text, reads back as text,
 * decimal or integer, and the writes that are refused. Most tests use Tbl_Stok_Kart in an Insert.
 * Others build a read-only dataset with setSql over a one-row SELECT from RDB$DATABASE to see how
 * one column type is read. Refused writes are caught with caughtError, and the test then checks
 * that the field kept its earlier value.
 */
#include "support/caught_error.h"
#include "support/company_fixture.h"
#include "support/second_connection.h"

#include <QtTest>

namespace {

// Returns an empty optional when the text is not a number. Callers dereference the result, so the
// table rows must hold valid numbers.
std::optional<core::Decimal> plainNumber(const QString& text)
{
    return core::Decimal::parse(text, -1, core::DecimalNotation::Plain);
}

} // namespace

// Fields of the current record, found by name and read or written as number or text.
class TestField : public QObject {
    Q_OBJECT

private slots:
    void findsFieldInAnyCase_data();
    void findsFieldInAnyCase();
    void unknownFieldIsAnError();
    void writesAndReadsBack_data();
    void writesAndReadsBack();
    void emptyTextIsStoredAsNull_data();
    void emptyTextIsStoredAsNull();
    void badNumberLeavesRecordAsItWas();
    void longNumberTextNeverOverflows_data();
    void longNumberTextNeverOverflows();
    void writingOutsideEditIsAnError();
    void fixedLengthTextLosesTrailingBlanks_data();
    void fixedLengthTextLosesTrailingBlanks();
    void binaryNumbersReadAsTheirDecimals_data();
    void binaryNumbersReadAsTheirDecimals();
};

// Every spelling resolves to the column's stored upper-case name, which is reported by
// column().name.
void TestField::findsFieldInAnyCase_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("column");

    // clang-format off
    QTest::newRow("upper") << "STOK_ADI" << "STOK_ADI";
    QTest::newRow("lower") << "stok_adi" << "STOK_ADI";
    QTest::newRow("mixed") << "Stok_Adi" << "STOK_ADI";
    QTest::newRow("key") << "Id" << "ID";
    // clang-format on
}

void TestField::findsFieldInAnyCase()
{
    QFETCH(QString, name);
    QFETCH(QString, column);

    CompanyFixture f;
    fb::Dataset& items = f.module.Tbl_Stok_Kart;
    items.open();
    QCOMPARE(items.fieldByName(name).column().name, column);
}

void TestField::unknownFieldIsAnError()
{
    CompanyFixture f;
    fb::Dataset& items = f.module.Tbl_Stok_Kart;
    items.open();
    // The error message must name the field that was asked for, so a misspelling can be found from
    // the message alone.
    const auto error = caughtError([&] { (void)items.fieldByName(QStringLiteral("STOK_ADY")); });
    QVERIFY(error);
    QVERIFY2(error->message().contains(QLatin1String("STOK_ADY")), qPrintable(error->message()));
}

void TestField::writesAndReadsBack_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("kind"); // how the value is written: integer, decimal, text or none
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("number");
    QTest::addColumn<qint64>("whole");

    // clang-format off
    QTest::newRow("price as text with comma") << "BIRIM_FIYAT" << "text" << "12,3456" << "12.3456" << "12.3456" << qint64(12);
    QTest::newRow("price as text with point") << "BIRIM_FIYAT" << "text" << "-0.5" << "-0.5000" << "-0.5" << qint64(-1);
    QTest::newRow("price as decimal") << "BIRIM_FIYAT" << "decimal" << "0.1" << "0.1000" << "0.1" << qint64(0);
    QTest::newRow("rate as integer") << "KDV" << "integer" << "18" << "18.00" << "18" << qint64(18);
    QTest::newRow("number as text") << "STOK_KODU" << "text" << "520.010" << "520.010" << "520.01" << qint64(520);
    QTest::newRow("null number") << "KDV" << "none" << "" << "" << "0" << qint64(0);
    QTest::newRow("null text") << "STOK_ADI" << "none" << "" << "" << "0" << qint64(0);
    // clang-format on
}

void TestField::writesAndReadsBack()
{
    QFETCH(QString, field);
    QFETCH(QString, kind);
    QFETCH(QString, input);
    QFETCH(QString, text);
    QFETCH(QString, number);
    QFETCH(qint64, whole);

    CompanyFixture f;
    fb::Dataset& items = f.module.Tbl_Stok_Kart;
    items.open();
    items.insert();
    fb::Field target = items.fieldByName(field);
    // With kind "none" nothing is written, so the field stays null through the post. Closing and
    // reopening then rereads the stored value.
    if (kind == QLatin1String("integer"))
        target.setInteger(input.toLongLong());
    else if (kind == QLatin1String("decimal"))
        target.setDecimal(*plainNumber(input));
    else if (kind == QLatin1String("text"))
        target.setString(input);
    items.post();
    items.close();
    items.open();

    const fb::Field stored = items.fieldByName(field);
    QCOMPARE(stored.isNull(), kind == QLatin1String("none"));
    QCOMPARE(stored.asString(), text);
    QCOMPARE(stored.asDecimal(), *plainNumber(number));
    QCOMPARE(stored.asInteger(), whole);
}

void TestField::emptyTextIsStoredAsNull_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("input");

    // clang-format off
    QTest::newRow("text") << "STOK_ADI" << "";
    QTest::newRow("number") << "BIRIM_FIYAT" << "";
    QTest::newRow("number of blanks") << "KDV" << "  ";
    // clang-format on
}

void TestField::emptyTextIsStoredAsNull()
{
    QFETCH(QString, field);
    QFETCH(QString, input);

    CompanyFixture f;
    fb::Dataset& items = f.module.Tbl_Stok_Kart;
    items.open();
    items.insert();
    items.fieldByName(field).setString(QStringLiteral("5"));
    items.post();
    items.edit();
    items.fieldByName(field).setString(input);
    QVERIFY(items.fieldByName(field).isNull());
    items.post();
    f.module.Transaction.commitRetaining();

    SecondConnection other(f.file());
    // count() takes the table name followed by a WHERE clause, so this counts the STOK_KARTI rows
    // where the field is null.
    QCOMPARE(other.count(QStringLiteral("STOK_KARTI WHERE %1 IS NULL").arg(field)), 1);
}

void TestField::badNumberLeavesRecordAsItWas()
{
    CompanyFixture f;
    fb::Dataset& items = f.module.Tbl_Stok_Kart;
    items.open();
    items.insert();
    items.fieldByName(QStringLiteral("KDV")).setInteger(8);
    // Text that is not a number raises an error whose message includes that text. The record stays
    // in Insert, and KDV keeps 8, shown as 8.00.
    const auto error =
        caughtError([&] { items.fieldByName(QStringLiteral("KDV")).setString(QStringLiteral("on sekiz")); });
    QVERIFY(error);
    QVERIFY2(error->message().contains(QLatin1String("on sekiz")), qPrintable(error->message()));
    QCOMPARE(items.state(), fb::DatasetState::Insert);
    QCOMPARE(items.fieldByName(QStringLiteral("KDV")).asString(), QStringLiteral("8.00"));
}

void TestField::longNumberTextNeverOverflows_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored"); // empty: refused, the price stays as it was

    // clang-format off
    QTest::newRow("70 decimals") << QStringLiteral("0,") + QString(69, u'0') + u'1' << "";
    QTest::newRow("19 decimals") << "0,1234567890123456789" << "";
    QTest::newRow("a 5 at the 19th decimal") << "0,0000000000000000005" << "";
    QTest::newRow("trailing zeros past 18 decimals") << QStringLiteral("1,5") + QString(30, u'0') << "1.5000";
    QTest::newRow("18 decimals rounded to the column") << "0,000050000000000000" << "0.0001";
    // clang-format on
}

void TestField::longNumberTextNeverOverflows()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);
    CompanyFixture f;
    fb::Dataset& items = f.module.Tbl_Stok_Kart;
    items.open();
    items.insert();
    fb::Field price = items.fieldByName(QStringLiteral("BIRIM_FIYAT"));
    // Setting 7 first means that a refused text is seen to leave 7.0000 in place.
    price.setString(QStringLiteral("7"));

    const auto error = caughtError([&] { price.setString(text); });

    QCOMPARE(bool(error), stored.isEmpty());
    QCOMPARE(price.asString(), stored.isEmpty() ? QStringLiteral("7.0000") : stored);
}

void TestField::writingOutsideEditIsAnError()
{
    CompanyFixture f;
    fb::Dataset& items = f.module.Tbl_Stok_Kart;
    items.open();
    items.insert();
    items.post();
    // After the post the dataset is back in Browse, so a write raises and the field remains null.
    QVERIFY(caughtError([&] { items.fieldByName(QStringLiteral("STOK_ADI")).setString(QStringLiteral("x")); }));
    QVERIFY(items.fieldByName(QStringLiteral("STOK_ADI")).isNull());
}

void TestField::fixedLengthTextLosesTrailingBlanks_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("text");

    // clang-format off
    QTest::newRow("char") << "CAST('AB' AS CHAR(6))" << "AB";
    QTest::newRow("char with turkish letters") << "CAST('Şİ ğ' AS CHAR(8))" << "Şİ ğ";
    QTest::newRow("char of blanks") << "CAST('' AS CHAR(3))" << "";
    QTest::newRow("varchar keeps its blanks") << "CAST('AB  ' AS VARCHAR(6))" << "AB  ";
    // clang-format on
}

void TestField::fixedLengthTextLosesTrailingBlanks()
{
    QFETCH(QString, expression);
    QFETCH(QString, text);

    CompanyFixture f;
    // A dataset built here gets a name and the module's transaction. readOnly SQL is enough
    // because the test only reads.
    fb::Dataset codes(QStringLiteral("Tbl_Kod"), f.module.Transaction);
    codes.setSql(fb::DatasetSql::readOnly(QStringLiteral("SELECT %1 AS KOD FROM RDB$DATABASE").arg(expression)));
    codes.open();
    const fb::Field code = codes.fieldByName(QStringLiteral("kod"));
    QVERIFY(!code.isNull());
    QCOMPARE(code.asString(), text);
}

void TestField::binaryNumbersReadAsTheirDecimals_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("text"); // empty: too big for a decimal

    // clang-format off
    QTest::newRow("a binary fraction") << "CAST(0.1 AS DOUBLE PRECISION) + 0.2" << "0.3";
    QTest::newRow("float") << "CAST(2.5 AS FLOAT)" << "2.5";
    QTest::newRow("tiny") << "CAST(1.5e-7 AS DOUBLE PRECISION)" << "0.00000015";
    QTest::newRow("large") << "CAST(-1.5e17 AS DOUBLE PRECISION)" << "-150000000000000000";
    QTest::newRow("beyond 64 bits") << "CAST(1e300 AS DOUBLE PRECISION)" << "";
    // clang-format on
}

void TestField::binaryNumbersReadAsTheirDecimals()
{
    QFETCH(QString, expression);
    QFETCH(QString, text);

    CompanyFixture f;
    fb::Dataset numbers(QStringLiteral("Tbl_Sayi"), f.module.Transaction);
    numbers.setSql(fb::DatasetSql::readOnly(QStringLiteral("SELECT %1 AS SAYI FROM RDB$DATABASE").arg(expression)));
    // A value that is too large makes open() itself raise, so no field is ever read for it.
    const auto error = caughtError([&] { numbers.open(); });
    QCOMPARE(bool(error), text.isEmpty());
    if (!error)
        QCOMPARE(numbers.fieldByName(QStringLiteral("SAYI")).asString(), text);
}

QTEST_GUILESS_MAIN(TestField)
#include "tst_field.moc"
