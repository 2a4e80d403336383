/*
 * Tests exportProblems, the function that lists everything keeping an invoice from export.
 * complete() builds an invoice that passes under both profiles. Each data row then applies one
 * change and expects either no problems or exactly one, matched by how it begins. A last test
 * breaks several things at once and expects them all listed in one go, in order.
 */
#include "einvoice/export_check.h"

#include <QtTest>

#include <functional>

using Change = std::function<void(einvoice::InvoiceContent&)>;
// Declaring these metatypes lets a std::function and a Profile be used as QTest data columns.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(einvoice::Profile)

// What keeps an invoice from being exported is said before any file is written, one
// sentence for each thing to fill in.
class TestExportCheck : public QObject {
    Q_OBJECT

private slots:
    void eachMissingThingIsNamed_data();
    void eachMissingThingIsNamed();
    void everythingMissingIsListedAtOnce();

private:
    static einvoice::InvoiceContent complete();
};

namespace {

// Parses a decimal written with a dot. The result is dereferenced right away, and every literal in
// this file parses.
core::Decimal number(const char* text)
{
    return *core::Decimal::parse(QString::fromLatin1(text), -1, core::DecimalNotation::Plain);
}

} // namespace

// The amounts agree with each other: 2 × 100 = 200.00, a 10 % discount takes off 20.00 and leaves
// 180.00, and the whole 180.00 is in the 0 % VAT group. The date is yesterday, so it is never in
// the future.
einvoice::InvoiceContent TestExportCheck::complete()
{
    einvoice::InvoiceContent invoice;
    invoice.series = QStringLiteral("DMO");
    invoice.number = QStringLiteral("12");
    invoice.date = QDate::currentDate().addDays(-1);
    invoice.time = QTime(10, 15);
    invoice.seller = {QStringLiteral("3880003388"),
                      QStringLiteral("Demo Klinik"),
                      QStringLiteral("Çankaya"),
                      QStringLiteral("Atatürk Bulvarı 1"),
                      QStringLiteral("Çankaya"),
                      QStringLiteral("Ankara"),
                      {}};
    // An 11-digit number with a two-word name makes this buyer a person, so no tax office is
    // needed.
    invoice.buyer = {QStringLiteral("10000000146"), QStringLiteral("Ayşe Nur Yılmaz"), {}, QStringLiteral("Ağaç Sk. 3"),
                     QStringLiteral("Karşıyaka"),   QStringLiteral("İzmir"),           {}};
    invoice.lines.push_back({QStringLiteral("520.030"), QStringLiteral("Fizik tedavi"), QStringLiteral("Seans"),
                             number("2"), number("100"), number("10"), number("0"), number("200.00"), number("20.00"),
                             number("180.00"), number("0.00")});
    invoice.vatBreakdown.push_back({number("0"), number("180.00"), number("0.00")});
    invoice.grossTotal = number("200.00");
    invoice.discountTotal = number("20.00");
    invoice.grandTotal = number("180.00");
    return invoice;
}

void TestExportCheck::eachMissingThingIsNamed_data()
{
    QTest::addColumn<einvoice::Profile>("profile");
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("problem"); // the start of the one sentence expected; empty for none

    using einvoice::InvoiceContent;
    // e-Arşiv and e-Fatura only differ in how a missing or placeholder buyer number is treated.
    const auto earsiv = einvoice::Profile::EArchive;
    const auto efatura = einvoice::Profile::Basic;
    // clang-format off
    QTest::newRow("complete, e-Arşiv") << earsiv << Change([](InvoiceContent&) {}) << "";
    QTest::newRow("complete, e-Fatura") << efatura << Change([](InvoiceContent&) {}) << "";
    QTest::newRow("series of one letter") << earsiv << Change([](InvoiceContent& i) { i.series = "A"; })
        << "Fatura serisi üç harf ya da rakamdan oluşmalı (şu an: \"A\")";
    QTest::newRow("dated tomorrow") << earsiv << Change([](InvoiceContent& i) { i.date = QDate::currentDate().addDays(1); })
        << "Fatura tarihi bugünden ileri olamaz";
    QTest::newRow("dated before 2005") << earsiv << Change([](InvoiceContent& i) { i.date = QDate(2004, 12, 31); })
        << "Fatura tarihi 01.01.2005'ten önce olamaz (şu an: 31.12.2004).";
    // 16 digits before the point is too large, while 15 digits plus two decimals in the next row
    // passes.
    QTest::newRow("total of 16 digits") << earsiv
        << Change([](InvoiceContent& i) { i.grossTotal = i.grandTotal = number("1000000000000000.00"); })
        << "Faturanın tutarı e-faturanın alabileceğinden büyük";
    QTest::newRow("total of 15 digits") << earsiv
        << Change([](InvoiceContent& i) { i.grossTotal = i.grandTotal = number("999999999999999.99"); }) << "";
    // The number has to be a whole number between 1 and 999999999, so "12/B" is refused.
    QTest::newRow("number that is no number") << earsiv << Change([](InvoiceContent& i) { i.number = "12/B"; })
        << "Fatura numarası 1 ile 999999999 arasında";
    QTest::newRow("seller without VKN") << earsiv << Change([](InvoiceContent& i) { i.seller.taxNumber.clear(); })
        << "Firmanın vergi numarası girilmemiş";
    // Changing only the last digit of the valid 3880003388 is enough to break its check digit.
    QTest::newRow("seller VKN with a wrong check digit") << earsiv
        << Change([](InvoiceContent& i) { i.seller.taxNumber = "3880003380"; })
        << "Firmanın vergi numarası \"3880003380\": vergi numarasının kontrol hanesi tutmuyor";
    QTest::newRow("seller without tax office") << earsiv << Change([](InvoiceContent& i) { i.seller.taxOffice.clear(); })
        << "Firmanın vergi dairesi girilmemiş";
    QTest::newRow("buyer number of 9 digits") << earsiv << Change([](InvoiceContent& i) { i.buyer.taxNumber = "123456789"; })
        << "Müşterinin numarası \"123456789\": 10 haneli vergi numarası ya da 11 haneli";
    // 10000000146 in the base invoice passes the checks, and changing its last digit to 7 does
    // not.
    QTest::newRow("buyer TCKN with wrong check digits") << efatura
        << Change([](InvoiceContent& i) { i.buyer.taxNumber = "10000000147"; })
        << "Müşterinin numarası \"10000000147\": T.C. kimlik numarasının kontrol haneleri tutmuyor";
    // With no buyer number, e-Arşiv accepts the invoice and e-Fatura refuses it in the next row.
    QTest::newRow("no buyer number: e-Arşiv takes the unknown person") << earsiv
        << Change([](InvoiceContent& i) { i.buyer.taxNumber.clear(); }) << "";
    QTest::newRow("no buyer number: e-Fatura refuses") << efatura
        << Change([](InvoiceContent& i) { i.buyer.taxNumber.clear(); })
        << "e-Fatura için müşterinin vergi numarası ya da T.C. kimlik numarası girilmeli";
    // The number 11111111111 is refused on an e-Fatura.
    QTest::newRow("the unknown person's number on an e-Fatura") << efatura
        << Change([](InvoiceContent& i) { i.buyer.taxNumber = "11111111111"; })
        << "Müşterinin numarası \"11111111111\"";
    // The name is trimmed before it is checked, so " Ayşe " is reported as "Ayşe" and counts as
    // one name.
    QTest::newRow("person with one name") << earsiv << Change([](InvoiceContent& i) { i.buyer.name = " Ayşe "; })
        << "Kişi olan müşterinin adı ve soyadı birlikte yazılmalı (şu an: \"Ayşe\")";
    // A 10-digit number makes the buyer a firm, so a one-word name is enough. A tax office is then
    // required, as the next row shows.
    QTest::newRow("firm with one word is fine") << efatura
        << Change([](InvoiceContent& i) { i.buyer = {"3880003388", "SGK", "Çankaya", "", "Çankaya", "Ankara", ""}; })
        << "";
    QTest::newRow("firm without tax office") << efatura
        << Change([](InvoiceContent& i) { i.buyer = {"3880003388", "SGK", "", "", "Çankaya", "Ankara", ""}; })
        << "Vergi numaralı müşterinin vergi dairesi girilmeli";
    // A district of a single space counts as not filled in.
    QTest::newRow("buyer without district") << earsiv << Change([](InvoiceContent& i) { i.buyer.district = " "; })
        << "Müşterinin ilçesi ve ili girilmeli";
    // Lines and the VAT breakdown are cleared together, so only the missing lines are reported.
    QTest::newRow("no lines") << earsiv << Change([](InvoiceContent& i) { i.lines.clear(); i.vatBreakdown.clear(); })
        << "Faturada satır yok.";
    // Lines are numbered from 1 in messages, and a default quantity is refused.
    QTest::newRow("quantity 0") << earsiv << Change([](InvoiceContent& i) { i.lines[0].quantity = {}; })
        << "1. satırın miktarı sıfırdan büyük olmalı.";
    QTest::newRow("negative price") << earsiv << Change([](InvoiceContent& i) { i.lines[0].unitPrice = number("-1"); })
        << "1. satırda eksi fiyat";
    // A discount above 100 % is reported the same way as a negative price. Exactly 100 % is
    // accepted.
    QTest::newRow("discount above 100 %") << earsiv
        << Change([](InvoiceContent& i) { i.lines[0].discountRate = number("100.01"); }) << "1. satırda eksi fiyat";
    QTest::newRow("discount of 100 %") << earsiv
        << Change([](InvoiceContent& i) { i.lines[0].discountRate = number("100"); }) << "";
    // The exemption code is checked only when the VAT breakdown has a 0 % group. With the rate set
    // to 10 in the next row, the unknown code "999" passes.
    QTest::newRow("exemption code not in the list") << earsiv
        << Change([](InvoiceContent& i) { i.exemptionCode = "999"; })
        << "KDV'siz satırlar için Sabit Tanımlar'daki istisna kodu \"999\" geçerli değil";
    QTest::newRow("exemption code unused without untaxed lines") << earsiv
        << Change([](InvoiceContent& i) { i.exemptionCode = "999"; i.vatBreakdown[0].rate = number("10"); }) << "";
    QTest::newRow("an exemption proper") << earsiv << Change([](InvoiceContent& i) { i.exemptionCode = "350"; }) << "";
    // clang-format on
}

void TestExportCheck::eachMissingThingIsNamed()
{
    QFETCH(einvoice::Profile, profile);
    QFETCH(Change, change);
    QFETCH(QString, problem);
    einvoice::InvoiceContent invoice = complete();
    change(invoice);
    const QStringList problems = einvoice::exportProblems(invoice, profile);
    // An empty expected problem means the list has to be empty.
    if (problem.isEmpty()) {
        QCOMPARE(problems, QStringList());
        return;
    }
    // There must be exactly one problem. It is matched by its start, so details at the end of the
    // sentence can change.
    QCOMPARE(problems.size(), 1);
    QVERIFY2(problems.first().startsWith(problem), qPrintable(problems.first()));
}

void TestExportCheck::everythingMissingIsListedAtOnce()
{
    einvoice::InvoiceContent invoice = complete();
    // A two-letter series, a seller left empty and a buyer number with two digits make six
    // problems. The series comes first and the buyer number comes last.
    invoice.series = QStringLiteral("AB");
    invoice.seller = {};
    invoice.buyer.taxNumber = QStringLiteral("12");
    const QStringList problems = einvoice::exportProblems(invoice, einvoice::Profile::EArchive);
    QCOMPARE(problems.size(), 6);
    QVERIFY(problems.first().startsWith(QStringLiteral("Fatura serisi")));
    QVERIFY(problems.last().startsWith(QStringLiteral("Müşterinin numarası")));
}

QTEST_GUILESS_MAIN(TestExportCheck)
#include "tst_export_check.moc"
