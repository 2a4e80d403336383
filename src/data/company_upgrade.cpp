#include "data/schema_setup.h"

#include "data/fb/database.h"
#include "data/fb/error.h"
#include "data/fb/script.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

#include <iterator>

namespace data {

namespace {

const QString kVersionTable = QStringLiteral("VERITABANI_SURUMU");

bool hasTable(fb::Database& database, const QString& table)
{
    fb::Transaction transaction(database);
    fb::Statement query(database, transaction,
                        QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :NAME"));
    return !query.fetchAll({fb::Value(table)}).empty();
}

// A company database made before the version table existed is version 0.
int schemaVersion(fb::Database& database)
{
    if (!hasTable(database, kVersionTable))
        return 0;
    fb::Transaction transaction(database);
    fb::Statement version(database, transaction, QStringLiteral("SELECT MAX(SURUM) FROM VERITABANI_SURUMU"));
    const std::vector<fb::Row> rows = version.fetchAll({});
    return rows.empty() ? 0 : int(rows.front().front().asInteger());
}

// The blank schema's statement that starts with `head`, so that a step and a new company
// database share one definition of a trigger.
QString blankSchemaStatement(const QString& head)
{
    for (const QString& statement : fb::splitScript(companySchema())) {
        const QString code = statement.mid(statement.indexOf(QStringLiteral("CREATE ")));
        if (code.startsWith(head))
            return code;
    }
    throw fb::Error(QStringLiteral("Şemada bulunamadı: %1").arg(head));
}

QString alteredTrigger(const QString& name)
{
    QString statement = blankSchemaStatement(QStringLiteral("CREATE TRIGGER ") + name + QLatin1Char(' '));
    return statement.replace(0, 14, QStringLiteral("CREATE OR ALTER TRIGGER"));
}

// Step 1: what an electronic invoice needs that the first tables lack: the buyer's tax
// details and e-mail (copied into the header like the other customer columns), the
// header's document identity, and the exemption reason code of untaxed lines.
QStringList electronicInvoiceStep()
{
    return {
        QStringLiteral("ALTER TABLE CARI_KART ADD VERGI_DAIRESI VARCHAR(60), ADD VERGI_NO VARCHAR(20), "
                       "ADD IL VARCHAR(50), ADD ILCE VARCHAR(50), ADD EPOSTA VARCHAR(150)"),
        QStringLiteral("ALTER TABLE SATIS_FATURASI_UST ADD VERGI_DAIRESI VARCHAR(60), ADD VERGI_NO VARCHAR(20), "
                       "ADD IL VARCHAR(50), ADD ILCE VARCHAR(50), ADD EPOSTA VARCHAR(150), ADD ETTN VARCHAR(36)"),
        QStringLiteral("ALTER TABLE TANIMLAR ADD ISTISNA_KODU VARCHAR(10)"),
        alteredTrigger(QStringLiteral("SATIS_FATURASI_UST_BIU")),
    };
}

struct UpgradeStep {
    int version;
    QStringList (*statements)();
};

const UpgradeStep kSteps[] = {
    {1, electronicInvoiceStep},
};

void createVersionTable(fb::Database& database)
{
    fb::runScript(database, QStringLiteral("CREATE TABLE %1 (SURUM INTEGER NOT NULL);").arg(kVersionTable));
}

// The statements and the new version number go in one transaction: a step is done whole
// or not at all.
void runStep(fb::Database& database, const UpgradeStep& step)
{
    fb::Transaction transaction(database);
    try {
        for (const QString& sql : step.statements())
            fb::Statement(database, transaction, sql, fb::Statement::Parameters::Raw).execute({});
        fb::Statement(database, transaction, QStringLiteral("DELETE FROM VERITABANI_SURUMU")).execute({});
        fb::Statement(database, transaction, QStringLiteral("INSERT INTO VERITABANI_SURUMU (SURUM) VALUES (:SURUM)"))
            .execute({fb::Value::integer(step.version)});
        transaction.commit();
    } catch (const fb::Error& error) {
        transaction.rollback();
        throw fb::Error(QStringLiteral("Şirket veri tabanı bu sürüme yükseltilemedi (adım %1); veri tabanı "
                                       "değiştirilmedi. Programı kullanan başka bir kullanıcı varsa çıkmasını "
                                       "bekleyip yeniden girin.\n\n%2")
                            .arg(step.version)
                            .arg(error.message()),
                        error.code(), error.engineText());
    }
}

bool hasIndex(fb::Database& database, const QString& index)
{
    fb::Transaction transaction(database);
    fb::Statement query(database, transaction,
                        QStringLiteral("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = :NAME"));
    return !query.fetchAll({fb::Value(index)}).empty();
}

// The last invoices, and the ones before them, are read through this index instead of
// sorting every header. The program works without it, only slower: another user holding
// the table open can keep the engine from building it now, and the next opening tries again.
void addDescendingHeaderIndex(fb::Database& database)
{
    if (hasIndex(database, QStringLiteral("SATIS_FATURASI_UST_ID_DESC")))
        return;
    try {
        fb::runScript(database,
                      QStringLiteral("CREATE DESCENDING INDEX SATIS_FATURASI_UST_ID_DESC ON SATIS_FATURASI_UST (ID);"));
    } catch (const fb::Error& error) {
        qWarning("%s", qPrintable(error.message()));
    }
}

} // namespace

int companySchemaVersion(fb::Database& database)
{
    return schemaVersion(database);
}

int latestCompanySchemaVersion()
{
    return std::end(kSteps)[-1].version;
}

void upgradeCompany(fb::Database& database)
{
    addDescendingHeaderIndex(database);
    int version = schemaVersion(database);
    if (version >= latestCompanySchemaVersion())
        return;
    // Made in a transaction of its own: the engine takes rows into a table only once the
    // table is committed. An empty table is version 0 still.
    if (!hasTable(database, kVersionTable))
        createVersionTable(database);
    for (const UpgradeStep& step : kSteps) {
        if (step.version <= version)
            continue;
        runStep(database, step);
        version = step.version;
    }
}

} // namespace data
