/*
 * Calls einvoice::exportInvoice directly on an in-process company fixture and compares the UBL XML
 * it writes, read back through UblValues, with what the database itself stores and computes.
 * storeInvoice inserts one customer, one header and generated lines inside the fixture's open
 * transaction. exported writes and parses the file, while run and column execute or query SQL in
 * that same transaction. Each test builds its own CompanyFixture, so no data is shared, but all
 * output files go into m_out. Commits and rollbacks on f.module.Transaction, checked through a
 * SecondConnection, show which changes an export makes durable.
 */
#include "data/fb/statement.h"
#include "einvoice/ubl_export.h"
#include "support/company_fixture.h"
#include "support/second_connection.h"
#include "ubl_values.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// Needed so einvoice::Profile can serve as a QTest data column type.
Q_DECLARE_METATYPE(einvoice::Profile)

// The electronic invoice says what the company database holds: its amounts to the kuruş,
// its VAT breakdown, its parties and the identity given at the first export.
class TestUblDocument : public QObject {
    Q_OBJECT

private slots:
    void sixtyLinesCarryTheStoredAmounts();
    void buyerIsAFirmOrAPerson_data();
    void buyerIsAFirmOrAPerson();
    void detailsFilledInAfterTheCustomerWasChosen();
    void identityIsGivenOnceAndKept();
    void identityOfASavedInvoiceOutlivesAnUndo_data();
    void identityOfASavedInvoiceOutlivesAnUndo();
    void refusedExportWritesNothing();
    void exemptionCodeOfUntaxedLines_data();
    void exemptionCodeOfUntaxedLines();

private:
    // A customer, a header of series DMO numbered `number` and `lineCount` lines of VAT 0,
    // 10 and 20 %, every fourth and fifth discounted; returns the header's key.
    static qint64 storeInvoice(CompanyFixture& f, const QString& taxNumber, const QString& name, int lineCount);
    // Executes one statement in the fixture's open transaction and discards any result.
    static void run(CompanyFixture& f, const QString& sql);
    // Returns the first column of every row a query yields, as strings, in the query's own order.
    static QStringList column(CompanyFixture& f, const QString& sql);
    // Exports header `header` to m_out/`name` and parses it back. A parse error is only warned
    // about, so the comparisons that follow show which values are missing.
    UblValues exported(CompanyFixture& f, qint64 header, einvoice::Profile profile = einvoice::Profile::EArchive,
                       const QString& name = QStringLiteral("fatura.xml"));

    // The seller given to every export except refusedExportWritesNothing, which passes an empty
    // Party.
    static const einvoice::Party kSeller;
    QTemporaryDir m_out;
};

const einvoice::Party TestUblDocument::kSeller{QStringLiteral("3880003388"),      QStringLiteral("Demo Klinik"),
                                               QStringLiteral("Çankaya"),         QStringLiteral("Atatürk Bulvarı 1"),
                                               QStringLiteral("Çankaya"),         QStringLiteral("Ankara"),
                                               QStringLiteral("info@demo.com.tr")};

void TestUblDocument::run(CompanyFixture& f, const QString& sql)
{
    fb::Statement(f.module.Database, f.module.Transaction, sql, fb::Statement::Parameters::Raw).execute({});
}

QStringList TestUblDocument::column(CompanyFixture& f, const QString& sql)
{
    QStringList texts;
    for (const fb::Row& row : fb::Statement(f.module.Database, f.module.Transaction, sql).fetchAll({}))
        texts << row.front().asString();
    return texts;
}

qint64 TestUblDocument::storeInvoice(CompanyFixture& f, const QString& taxNumber, const QString& name, int lineCount)
{
    // The customer gets ID 1, an İzmir/Karşıyaka address and tax office Konak; only the name and
    // tax number come from the caller.
    run(f,
        QStringLiteral("INSERT INTO CARI_KART (ID, UNVANI, ADRES_1, VERGI_NO, VERGI_DAIRESI, IL, ILCE) "
                       "VALUES (1, '%1', 'Ağaç Sk. 3', '%2', 'Konak', 'İzmir', 'Karşıyaka')")
            .arg(name, taxNumber));
    // The header is inserted with ID 1, series DMO and number 7, and the lines point at it, which
    // is why 1 is returned.
    run(f,
        QStringLiteral("INSERT INTO SATIS_FATURASI_UST (ID, CARI_KART_ID, SERI, EVRAK_NO) VALUES (1, 1, 'DMO', '7')"));
    run(f,
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                       "INSERT INTO SATIS_FATURASI_ALT (FATURA_ID, STOK_KODU, STOK_ADI, MIKTAR, BIRIM, BIRIM_FIYAT, "
                       "ISKONTO_ORANI, KDV_ORANI) VALUES (1, '520.' || :I, 'Hizmet ' || :I, MOD(:I, 7) + 0.5, "
                       "IIF(MOD(:I, 3) = 0, 'Adet', 'Seans'), 12.3456 * :I, "
                       "IIF(MOD(:I, 4) = 0, 12.5, IIF(MOD(:I, 5) = 0, 10, 0)), "
                       "IIF(MOD(:I, 3) = 0, 0, IIF(MOD(:I, 3) = 1, 10, 20))); I = I + 1; END END")
            .arg(lineCount));
    return 1;
}

UblValues TestUblDocument::exported(CompanyFixture& f, qint64 header, einvoice::Profile profile, const QString& name)
{
    const QString file = m_out.filePath(name);
    einvoice::exportInvoice(f.module.Database, f.module.Transaction, header, kSeller, profile, file);
    UblValues values = UblValues::ofFile(file);
    if (!values.error().isEmpty())
        qWarning("%s", qPrintable(values.error()));
    return values;
}

void TestUblDocument::sixtyLinesCarryTheStoredAmounts()
{
    CompanyFixture f;
    // Sixty lines cover every VAT rate and both discount rates many times over.
    const qint64 header = storeInvoice(f, QStringLiteral("10000000146"), QStringLiteral("Ayşe Nur Yılmaz"), 60);
    const UblValues doc = exported(f, header);

    // storeInvoice never sets the header date, so the year in the ID is read back from what the
    // database stored.
    const QString year = column(f, "SELECT EXTRACT(YEAR FROM TARIH) FROM SATIS_FATURASI_UST").first();
    // DMO, that year, and number 7 padded to nine digits.
    QCOMPARE(doc.one("Invoice/cbc:ID"), QStringLiteral("DMO") + year + QStringLiteral("000000007"));
    QCOMPARE(doc.one("Invoice/cbc:ProfileID"), QStringLiteral("EARSIVFATURA"));
    QCOMPARE(doc.one("Invoice/cbc:InvoiceTypeCode"), QStringLiteral("SATIS"));
    QCOMPARE(doc.one("Invoice/cbc:LineCountNumeric"), QStringLiteral("60"));
    QCOMPARE(doc.all("Invoice/cac:InvoiceLine/cbc:ID").size(), 60);

    // One subtotal per rate, equal to the breakdown the printed invoice shows.
    const QString subtotal = QStringLiteral("Invoice/cac:TaxTotal/cac:TaxSubtotal/");
    const QString breakdown =
        QStringLiteral(" FROM SATIS_FATURASI_ALT WHERE FATURA_ID = 1 GROUP BY KDV_ORANI ORDER BY KDV_ORANI");
    // Database sums are compared as text, so each XML amount must match both the value and the
    // decimals the database renders.
    QCOMPARE(doc.all(subtotal + "cbc:Percent"), QStringList({"0.00", "10.00", "20.00"}));
    QCOMPARE(doc.all(subtotal + "cbc:TaxableAmount"), column(f, "SELECT SUM(MATRAH)" + breakdown));
    QCOMPARE(doc.all(subtotal + "cbc:TaxAmount"), column(f, "SELECT SUM(KDV_TUTARI)" + breakdown));
    // Only the 0 % subtotal carries an exemption code, which is 351 when nothing is configured.
    QCOMPARE(doc.all(subtotal + "cac:TaxCategory/cbc:TaxExemptionReasonCode"), QStringList{"351"});

    // The document's totals are the header's, which the lines add up to.
    const QStringList totals = column(f,
                                      "SELECT ARA_TOPLAM || ' ' || ISKONTO_TOPLAM || ' ' || (ARA_TOPLAM - "
                                      "ISKONTO_TOPLAM) || ' ' || KDV_TOPLAM || ' ' || GENEL_TOPLAM "
                                      "FROM SATIS_FATURASI_UST")
                                   .first()
                                   .split(QLatin1Char(' '));
    const QString monetary = QStringLiteral("Invoice/cac:LegalMonetaryTotal/");
    QCOMPARE(doc.one(monetary + "cbc:LineExtensionAmount"), totals[0]);
    QCOMPARE(doc.one(monetary + "cbc:AllowanceTotalAmount"), totals[1]);
    QCOMPARE(doc.one(monetary + "cbc:TaxExclusiveAmount"), totals[2]);
    QCOMPARE(doc.one("Invoice/cac:TaxTotal/cbc:TaxAmount"), totals[3]);
    QCOMPARE(doc.one(monetary + "cbc:TaxInclusiveAmount"), totals[4]);
    QCOMPARE(doc.one(monetary + "cbc:PayableAmount"), totals[4]);
    // attribute reads only the first matching element, so the currency is checked on the payable
    // amount alone.
    QCOMPARE(doc.attribute(monetary + "cbc:PayableAmount", "currencyID"), QStringLiteral("TRY"));

    // Each line as stored: its tax base, VAT, discount with its rate, price and quantity.
    const QString line = QStringLiteral("Invoice/cac:InvoiceLine/");
    const QString lines = QStringLiteral(" FROM SATIS_FATURASI_ALT ORDER BY ID");
    QCOMPARE(doc.all(line + "cbc:LineExtensionAmount"), column(f, "SELECT MATRAH" + lines));
    QCOMPARE(doc.all(line + "cac:TaxTotal/cbc:TaxAmount"), column(f, "SELECT KDV_TUTARI" + lines));
    QCOMPARE(doc.all(line + "cac:Price/cbc:PriceAmount"), column(f, "SELECT BIRIM_FIYAT" + lines));
    QCOMPARE(doc.all(line + "cbc:InvoicedQuantity"), column(f, "SELECT MIKTAR" + lines));
    // Only discounted lines carry an AllowanceCharge, so lines without a discount are left out of
    // the expected lists.
    const QString discounted = QStringLiteral(" FROM SATIS_FATURASI_ALT WHERE INDIRIM_TUTARI <> 0 ORDER BY ID");
    QCOMPARE(doc.all(line + "cac:AllowanceCharge/cbc:Amount"), column(f, "SELECT INDIRIM_TUTARI" + discounted));
    QCOMPARE(doc.all(line + "cac:AllowanceCharge/cbc:BaseAmount"), column(f, "SELECT TUTAR" + discounted));
    QStringList factors = doc.all(line + "cac:AllowanceCharge/cbc:MultiplierFactorNumeric");
    factors.removeDuplicates();
    QCOMPARE(factors, QStringList({"0.1250", "0.1000"}));
    QCOMPARE(doc.attribute(line + "cbc:InvoicedQuantity", "unitCode"), QStringLiteral("C62"));
    QVERIFY(doc.one("Invoice/cbc:Note").startsWith(QStringLiteral("Yalnız ")));
}

void TestUblDocument::buyerIsAFirmOrAPerson_data()
{
    QTest::addColumn<einvoice::Profile>("profile");
    QTest::addColumn<QString>("taxNumber");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("names"); // party name, or given and family name

    const auto earsiv = einvoice::Profile::EArchive;
    // clang-format off
    QTest::newRow("no number: the unknown person") << earsiv << "" << "Ali Rıza  Kaya"
        << "TCKN" << "11111111111" << QStringList{"Ali Rıza", "Kaya"};
    QTest::newRow("TCKN: a person") << earsiv << "10000000146" << "Ayşe Yılmaz"
        << "TCKN" << "10000000146" << QStringList{"Ayşe", "Yılmaz"};
    // A VKN buyer is written as a party name, not a person, on either profile.
    QTest::newRow("VKN: a firm") << einvoice::Profile::Basic << "3880003388" << "Sosyal Güvenlik Kurumu"
        << "VKN" << "3880003388" << QStringList{"Sosyal Güvenlik Kurumu"};
    QTest::newRow("VKN on e-Arşiv") << earsiv << "9000068418" << "Kaya Ltd. Şti."
        << "VKN" << "9000068418" << QStringList{"Kaya Ltd. Şti."};
    // clang-format on
}

void TestUblDocument::buyerIsAFirmOrAPerson()
{
    QFETCH(einvoice::Profile, profile);
    QFETCH(QString, taxNumber);
    QFETCH(QString, name);
    QFETCH(QString, scheme);
    QFETCH(QString, id);
    QFETCH(QStringList, names);
    CompanyFixture f;
    const UblValues doc = exported(f, storeInvoice(f, taxNumber, name, 1), profile);

    const QString party = QStringLiteral("Invoice/cac:AccountingCustomerParty/cac:Party/");
    QCOMPARE(doc.one(party + "cac:PartyIdentification/cbc:ID"), id);
    QCOMPARE(doc.attribute(party + "cac:PartyIdentification/cbc:ID", "schemeID"), scheme);
    // Joining both shapes into one list proves that a person has no PartyName and a firm has no
    // Person.
    QStringList shown = doc.all(party + "cac:PartyName/cbc:Name");
    shown << doc.all(party + "cac:Person/cbc:FirstName") << doc.all(party + "cac:Person/cbc:FamilyName");
    QCOMPARE(shown, names);
    // The address comes from the customer card that storeInvoice inserted.
    QCOMPARE(doc.one(party + "cac:PostalAddress/cbc:CitySubdivisionName"), QStringLiteral("Karşıyaka"));
    QCOMPARE(doc.one(party + "cac:PostalAddress/cbc:CityName"), QStringLiteral("İzmir"));
    const QString seller = QStringLiteral("Invoice/cac:AccountingSupplierParty/cac:Party/");
    QCOMPARE(doc.one(seller + "cac:PartyIdentification/cbc:ID"), kSeller.taxNumber);
    QCOMPARE(doc.one(seller + "cac:PartyTaxScheme/cac:TaxScheme/cbc:Name"), kSeller.taxOffice);
}

void TestUblDocument::detailsFilledInAfterTheCustomerWasChosen()
{
    CompanyFixture f;
    // The customer starts without a tax number and the card is completed afterwards, after the
    // header already exists.
    const qint64 header = storeInvoice(f, QString(), QStringLiteral("Sosyal Güvenlik Kurumu"), 1);
    run(f, "UPDATE CARI_KART SET VERGI_NO = '9000068418', IL = 'Ankara', ILCE = 'Çankaya'");
    // Header fields left NULL or blank fall back to the customer card, while a filled one wins, as
    // the tax office shows.
    run(f, "UPDATE SATIS_FATURASI_UST SET IL = NULL, ILCE = ' ', VERGI_DAIRESI = 'Balgat'");
    const UblValues doc = exported(f, header, einvoice::Profile::Basic);

    const QString party = QStringLiteral("Invoice/cac:AccountingCustomerParty/cac:Party/");
    QCOMPARE(doc.one(party + "cac:PartyIdentification/cbc:ID"), QStringLiteral("9000068418"));
    QCOMPARE(doc.one(party + "cac:PostalAddress/cbc:CityName"), QStringLiteral("Ankara"));
    QCOMPARE(doc.one(party + "cac:PostalAddress/cbc:CitySubdivisionName"), QStringLiteral("Çankaya"));
    // What the header holds comes first.
    QCOMPARE(doc.one(party + "cac:PartyTaxScheme/cac:TaxScheme/cbc:Name"), QStringLiteral("Balgat"));
}

void TestUblDocument::identityIsGivenOnceAndKept()
{
    CompanyFixture f;
    const qint64 header = storeInvoice(f, QStringLiteral("10000000146"), QStringLiteral("Ayşe Yılmaz"), 2);
    const QString first = exported(f, header, einvoice::Profile::EArchive, "first.xml").one("Invoice/cbc:UUID");
    QVERIFY2(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$")
                 .match(first)
                 .hasMatch(),
             qPrintable(first));
    f.module.Transaction.commit();
    // Once committed, a separate connection must see the same UUID stored in ETTN.
    QCOMPARE(SecondConnection(f.file()).scalar("SELECT ETTN FROM SATIS_FATURASI_UST"), first);

    // The header stored again by the program, whose statements never write the identity.
    fb::Dataset& headers = f.module.Tbl_Fatura_Ust;
    headers.open();
    headers.edit();
    headers.fieldByName(QStringLiteral("SEVK_NO")).setString(QStringLiteral("S-1"));
    headers.post();
    // Even with ETTN cleared in the open transaction, the next export must report the first UUID.
    run(f, "UPDATE SATIS_FATURASI_UST SET ETTN = NULL");
    QCOMPARE(exported(f, header, einvoice::Profile::EArchive, "second.xml").one("Invoice/cbc:UUID"), first);
}

void TestUblDocument::identityOfASavedInvoiceOutlivesAnUndo_data()
{
    // Without pending changes, the identity an export gives survives a rollback. With an
    // uncommitted line change, it is rolled back together with the invoice.
    QTest::addColumn<bool>("changedSinceSaved");
    QTest::addColumn<bool>("kept");
    QTest::newRow("saved: committed at once") << false << true;
    QTest::newRow("changed since saved: goes with the invoice") << true << false;
}

void TestUblDocument::identityOfASavedInvoiceOutlivesAnUndo()
{
    QFETCH(bool, changedSinceSaved);
    QFETCH(bool, kept);
    CompanyFixture f;
    const qint64 header = storeInvoice(f, QStringLiteral("10000000146"), QStringLiteral("Ayşe Yılmaz"), 2);
    // Committing first makes the invoice itself durable, so only the optional line update is
    // pending during the export.
    f.module.Transaction.commit();
    if (changedSinceSaved)
        run(f, "UPDATE SATIS_FATURASI_ALT SET MIKTAR = 3 WHERE ID = (SELECT MIN(ID) FROM SATIS_FATURASI_ALT)");
    const QString ettn = exported(f, header).one("Invoice/cbc:UUID");

    // The rollback undoes everything still pending in f's transaction; the second connection then
    // shows whether the identity was stored durably.
    f.module.Transaction.rollback();
    QCOMPARE(SecondConnection(f.file()).scalar("SELECT COALESCE(ETTN, 'none') FROM SATIS_FATURASI_UST"),
             kept ? ettn : QStringLiteral("none"));
}

void TestUblDocument::refusedExportWritesNothing()
{
    CompanyFixture f;
    // 10000000147 fails the TCKN check and the empty seller adds problems of its own; five in all
    // are expected.
    const qint64 header = storeInvoice(f, QStringLiteral("10000000147"), QStringLiteral("Ayşe Yılmaz"), 1);
    const QString file = m_out.filePath(QStringLiteral("refused.xml"));
    try {
        // Refusal is reported by throwing ExportRefused, so returning normally fails the test.
        einvoice::exportInvoice(f.module.Database, f.module.Transaction, header, {}, einvoice::Profile::EArchive, file);
        QFAIL("exported");
    } catch (const einvoice::ExportRefused& refused) {
        QCOMPARE(refused.problems().size(), 5);
        QVERIFY(refused.message().contains(QStringLiteral("\n- Müşterinin numarası \"10000000147\"")));
    }
    QVERIFY(!QFileInfo::exists(file));
    // A refused export must not have stored an identity either.
    QCOMPARE(column(f, "SELECT COALESCE(ETTN, 'none') FROM SATIS_FATURASI_UST"), QStringList{"none"});
}

void TestUblDocument::exemptionCodeOfUntaxedLines_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("type");

    // clang-format off
    QTest::newRow("none chosen") << "NULL"  << "351" << "İstisna Olmayan Diğer" << "SATIS";
    // The setting is spliced into the SQL as a literal, so NULL and quoted values both work. The
    // leading blank in ' 351' must not change the code.
    QTest::newRow("351 chosen")  << "' 351'" << "351" << "İstisna Olmayan Diğer" << "SATIS";
    // Code 350 also changes the invoice type from SATIS to ISTISNA.
    QTest::newRow("350 chosen")  << "'350'" << "350" << "Diğerleri"             << "ISTISNA";
    // clang-format on
}

void TestUblDocument::exemptionCodeOfUntaxedLines()
{
    QFETCH(QString, setting);
    QFETCH(QString, code);
    QFETCH(QString, reason);
    QFETCH(QString, type);
    CompanyFixture f;
    // Lines 3 and 6 are untaxed; their subtotals, and only theirs, give the reason.
    const qint64 header = storeInvoice(f, QStringLiteral("10000000146"), QStringLiteral("Ayşe Yılmaz"), 6);
    // TANIMLAR gets one row holding the chosen exemption code.
    run(f, QStringLiteral("INSERT INTO TANIMLAR (ISTISNA_KODU) VALUES (%1)").arg(setting));
    const UblValues doc = exported(f, header);

    QCOMPARE(doc.one("Invoice/cbc:InvoiceTypeCode"), type);
    const QString category = QStringLiteral("cac:TaxTotal/cac:TaxSubtotal/cac:TaxCategory/");
    QCOMPARE(doc.all("Invoice/" + category + "cbc:TaxExemptionReasonCode"), QStringList{code});
    QCOMPARE(doc.all("Invoice/" + category + "cbc:TaxExemptionReason"), QStringList{reason});
    QCOMPARE(doc.all("Invoice/cac:InvoiceLine/" + category + "cbc:TaxExemptionReasonCode"), QStringList({code, code}));
}

QTEST_MAIN(TestUblDocument)
#include "tst_ubl_document.moc"
