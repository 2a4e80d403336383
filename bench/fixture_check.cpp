/*
 * Checks a freshly loaded company with aggregate queries in one transaction and ends the process
 * through qFatal at the first mismatch. Counts and totals are checked first. Then the first 2000
 * invoices' lines are pushed through their update triggers and the sample sums are compared before
 * and after. The transaction is rolled back, so the recomputation never stays in the database.
 */
#include "fixture_check.h"

#include "data/fb/database.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

#include <QString>

namespace {

// Each subquery yields one number and RDB$DATABASE has one row, so the result is a single row of
// three counts.
const char* const kCounts =
    "SELECT (SELECT COUNT(*) FROM SATIS_FATURASI_UST), (SELECT COUNT(*) FROM SATIS_FATURASI_ALT), "
    "(SELECT COUNT(*) FROM SATIS_FATURASI_UST WHERE TANI_ADI IS NULL OR ADRES_1 IS NULL "
    "OR ADRES_2 IS NULL OR UNVANI IS NULL) FROM RDB$DATABASE";
// The LEFT JOIN keeps headers without lines; their sums are NULL, and IS DISTINCT FROM counts them
// as wrong unless their stored totals are NULL too.
const char* const kWrongTotals = "SELECT COUNT(*) FROM SATIS_FATURASI_UST U LEFT JOIN "
                                 "(SELECT FATURA_ID, SUM(TUTAR) AS T, SUM(INDIRIM_TUTARI) AS D, SUM(KDV_TUTARI) AS K, "
                                 "SUM(KDVLI_MATRAH) AS G FROM SATIS_FATURASI_ALT GROUP BY FATURA_ID) A "
                                 "ON A.FATURA_ID = U.ID WHERE U.ARA_TOPLAM IS DISTINCT FROM A.T "
                                 "OR U.ISKONTO_TOPLAM IS DISTINCT FROM A.D OR U.KDV_TOPLAM IS DISTINCT FROM A.K "
                                 "OR U.GENEL_TOPLAM IS DISTINCT FROM A.G";
// Sums over the first invoices, before and after the triggers compute their lines again.
const char* const kSampleSums = "SELECT SUM(ARA_TOPLAM), SUM(KDV_TOPLAM), SUM(GENEL_TOPLAM), "
                                "(SELECT SUM(MATRAH) FROM SATIS_FATURASI_ALT WHERE FATURA_ID <= 2000) "
                                "FROM SATIS_FATURASI_UST WHERE ID <= 2000";
// Assigning MIKTAR to itself changes no value but makes every sampled line fire its update
// triggers.
const char* const kRecompute = "UPDATE SATIS_FATURASI_ALT SET MIKTAR = MIKTAR WHERE FATURA_ID <= 2000";

[[noreturn]] void fail(const QString& why)
{
    qFatal("fixture check failed: %s", qPrintable(why));
}

fb::Row single(fb::Database& database, fb::Transaction& transaction, const char* sql)
{
    fb::Statement statement(database, transaction, QString::fromLatin1(sql));
    return statement.fetchAll({}).at(0);
}

QString text(const fb::Row& row)
{
    QStringList values;
    for (const fb::Value& value : row)
        values << value.asString();
    return values.join(QStringLiteral(", "));
}

} // namespace

void checkFixture(fb::Database& database, int invoices)
{
    fb::Transaction transaction(database);
    const fb::Row counts = single(database, transaction, kCounts);
    const qint64 headers = counts[0].asInteger();
    const qint64 lines = counts[1].asInteger();
    if (headers != invoices)
        fail(QStringLiteral("%1 invoices instead of %2").arg(headers).arg(invoices));
    // The generator gives 3 to 7 lines, averaging 5, so 1000 invoices must have between 4000 and
    // 6000 lines.
    if (lines < headers * 4 || lines > headers * 6)
        fail(QStringLiteral("%1 lines for %2 invoices").arg(lines).arg(headers));
    if (counts[2].asInteger() != 0)
        fail(QStringLiteral("%1 invoices without diagnoses, address or name").arg(counts[2].asString()));
    const fb::Row wrong = single(database, transaction, kWrongTotals);
    if (wrong[0].asInteger() != 0)
        fail(QStringLiteral("%1 invoices whose totals are not their lines' sums").arg(wrong[0].asString()));
    const QString loaded = text(single(database, transaction, kSampleSums));
    fb::Statement(database, transaction, QString::fromLatin1(kRecompute)).execute({});
    const QString recomputed = text(single(database, transaction, kSampleSums));
    // The rollback comes before any failure is raised, whatever the comparison gives.
    transaction.rollback();
    if (loaded != recomputed)
        fail(QStringLiteral("loaded sums %1, the triggers make %2").arg(loaded, recomputed));
}
