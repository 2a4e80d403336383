/*
 * Checks that each fb::Error message has a Turkish sentence on its first line and the engine's own
 * text after it. Errors a test can cause are provoked through a CompanyFixture and caught as
 * fb::Error. Two errors that cannot be caused this way are built by filling a Firebird status
 * vector by hand and converting it with fb::Error::fromStatus. Both paths end in checkMessage.
 */
#include "data/fb/api.h"
#include "support/company_fixture.h"
#include "support/second_connection.h"
#include "support/typing.h"

#include <QtTest>

#include <functional>

// The engine's errors a user meets reach them with a plain Turkish sentence first and
// the engine's own text on the next line.
class TestEngineMessages : public QObject {
    Q_OBJECT

private slots:
    void provokedErrorsSpeakTurkish_data();
    void provokedErrorsSpeakTurkish();
    void errorsNoTestCanProvoke_data();
    void errorsNoTestCanProvoke();
};

namespace {

using Provoke = std::function<void(CompanyFixture&)>;

// Appends and posts one header with a fixed date and one field set from text, so the bad value
// reaches the engine when the header is posted.
void storeHeader(CompanyFixture& company, const char* field, const QString& value)
{
    fb::Dataset& headers = company.module.Tbl_Fatura_Ust;
    headers.open();
    headers.append();
    headers.fieldByName(QStringLiteral("TARIH")).setString(QStringLiteral("01.03.2024"));
    headers.fieldByName(QLatin1String(field)).setString(value);
    headers.post();
}

void checkMessage(const fb::Error& error, const QString& turkish, const QString& engineWords)
{
    const QString shown = error.message();
    // section splits at the first newline. The first part must be exactly the Turkish sentence,
    // and everything after it must be exactly the engine text.
    QCOMPARE(shown.section(u'\n', 0, 0), turkish);
    QCOMPARE(shown.section(u'\n', 1), error.engineText());
    // engineWords only needs to appear somewhere in the engine text; on failure, the whole text is
    // printed.
    QVERIFY2(error.engineText().contains(engineWords), qPrintable(error.engineText()));
}

} // namespace

// Lets the std::function type serve as a QTest data column.
Q_DECLARE_METATYPE(Provoke)

void TestEngineMessages::provokedErrorsSpeakTurkish_data()
{
    QTest::addColumn<Provoke>("provoke");
    QTest::addColumn<QString>("turkish");
    QTest::addColumn<QString>("engineWords");

    // clang-format off
    QTest::newRow("text longer than its column")
        << Provoke([](CompanyFixture& company) { storeHeader(company, "SERI", QStringLiteral("ABCDEFGHIJK")); })
        << "Yazılan metin, alanın alabileceğinden uzun; metni kısaltın." << "string right truncation";
    QTest::newRow("due days past the last date")
        << Provoke([](CompanyFixture& company) { storeHeader(company, "VADE", QStringLiteral("99999999")); })
        << "Hesaplanan tarih geçerli tarih aralığının dışında kalıyor; vade gün sayısını küçültün."
        << "range for valid dates";
    QTest::newRow("amount too large to compute")
        << Provoke([](CompanyFixture& company) {
               const qint64 header = company.addHeader();
               // Quantity times price overflows when the engine computes the line amount.
               company.addLine(header, QStringLiteral("99999999999999"), QStringLiteral("99999999999999"), {}, QStringLiteral("18"), QStringLiteral("A1"));
           })
        << "Tutar hesaplanamayacak kadar büyük; miktarı ya da fiyatı küçültün." << "overflow";
    QTest::newRow("connection shut down by another attachment")
        << Provoke([](CompanyFixture& company) {
               company.addHeader(QStringLiteral("ESKİ"));
               SecondConnection other(company.module.Database.fileName());
               // Deletes every attachment except the second connection's own through the
               // monitoring table, which cuts the fixture's connection, so the later post fails.
               other.execute(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));
               other.commit();
               company.module.Tbl_Fatura_Ust.edit();
               company.module.Tbl_Fatura_Ust.fieldByName(QStringLiteral("UNVANI")).setString(QStringLiteral("YENİ"));
               company.module.Tbl_Fatura_Ust.post();
           })
        << "Veri tabanı bağlantısı kesildi; son kayıttan sonraki değişiklikler veri tabanına yazılamadı. "
           "Programı kapatıp yeniden açın."
        << "connection shutdown";
    // clang-format on
}

void TestEngineMessages::provokedErrorsSpeakTurkish()
{
    QFETCH(Provoke, provoke);
    QFETCH(QString, turkish);
    QFETCH(QString, engineWords);
    CompanyFixture company;
    // Each provoke must throw. Reaching QFAIL means the engine accepted the input.
    try {
        provoke(company);
        QFAIL("the engine took it");
    } catch (const fb::Error& e) {
        checkMessage(e, turkish, engineWords);
    }
}

void TestEngineMessages::errorsNoTestCanProvoke_data()
{
    QTest::addColumn<QList<qintptr>>("errors");
    QTest::addColumn<QString>("turkish");
    QTest::addColumn<QString>("engineWords");

    // A server refusing the login, and a lock folder the engine cannot use, which it
    // looks at once per process: as the engine reports them.
    QTest::newRow("login refused") << QList<qintptr>{isc_arg_gds, isc_login, isc_arg_end}
                                   << "Veri tabanı sunucusu kullanıcı adını ya da şifreyi kabul etmedi; veri "
                                      "tabanı ayarlarındaki kullanıcı adını ve şifreyi denetleyin."
                                   << "user name and password";
    // Static, so its address, stored in the vector as a qintptr, stays valid after this data
    // function returns and the test function reads it.
    static const char folder[] = "/tmp/firebird";
    QTest::newRow("lock folder not accessible")
        << QList<qintptr>{isc_arg_gds, isc_lock_dir_access, isc_arg_string, qintptr(folder), isc_arg_end}
        << "Firebird kilit dosyaları klasörüne erişilemiyor; klasörün var olduğunu ve bu kullanıcının oraya "
           "yazabildiğini denetleyin."
        << folder;
}

void TestEngineMessages::errorsNoTestCanProvoke()
{
    QFETCH(QList<qintptr>, errors);
    QFETCH(QString, turkish);
    QFETCH(QString, engineWords);
    Firebird::IStatus* status = fb::master()->getStatus();
    // The qintptr list is cast to the intptr_t array that setErrors takes; isc_arg_end ends it.
    status->setErrors(reinterpret_cast<const intptr_t*>(errors.constData()));
    const fb::Error error = fb::Error::fromStatus(status);
    // The error was built from the status before this line, so the status can be disposed before
    // the check.
    status->dispose();
    checkMessage(error, turkish, engineWords);
}

QTEST_MAIN(TestEngineMessages)
#include "tst_engine_messages.moc"
