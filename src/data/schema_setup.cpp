#include "data/schema_setup.h"

#include "core/data_paths.h"
#include "data/fb/database.h"
#include "data/fb/error.h"
#include "data/fb/script.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

#include <QFile>
#include <QFileInfo>

static void initSchemaResources()
{
    Q_INIT_RESOURCE(schema);
}

namespace data {

namespace {

bool hasIndex(fb::Database& database, const QString& index)
{
    fb::Transaction transaction(database);
    fb::Statement query(database, transaction,
                        QStringLiteral("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = :NAME"));
    return !query.fetchAll({fb::Value(index)}).empty();
}

QString resourceText(const QString& path)
{
    initSchemaResources();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw fb::Error(QStringLiteral("Şema bulunamadı: %1").arg(path));
    return QString::fromUtf8(file.readAll());
}

} // namespace

QString registrySchema()
{
    return resourceText(QStringLiteral(":/schema/registry.sql"));
}

QString companySchema()
{
    return resourceText(QStringLiteral(":/schema/company.sql"));
}

void createDatabase(fb::Database& database, const QString& schema)
{
    if (!core::isServerPath(database.fileName()) && QFileInfo::exists(database.fileName()))
        throw fb::Error(QStringLiteral("Dosya zaten var, üzerine yazılmaz: %1").arg(database.fileName()));
    database.create();
    fb::runScript(database, schema);
}

void upgradeCompany(fb::Database& database)
{
    // The last invoices, and the ones before them, are read through this index instead of
    // sorting every header.
    if (hasIndex(database, QStringLiteral("SATIS_FATURASI_UST_ID_DESC")))
        return;
    try {
        fb::runScript(database,
                      QStringLiteral("CREATE DESCENDING INDEX SATIS_FATURASI_UST_ID_DESC ON SATIS_FATURASI_UST (ID);"));
    } catch (const fb::Error& error) {
        // Another user holding the table open can keep the engine from building it now: the
        // program works without it, only slower, and the next opening tries again.
        qWarning("%s", qPrintable(error.message()));
    }
}

} // namespace data
