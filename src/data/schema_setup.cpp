/*
 * Reads the schema scripts compiled into resources and creates a new database by running one of
 * them. A local file that already exists is refused.
 */
#include "data/schema_setup.h"

#include "core/data_paths.h"
#include "data/fb/database.h"
#include "data/fb/error.h"
#include "data/fb/script.h"

#include <QFile>
#include <QFileInfo>

static void initSchemaResources()
{
    Q_INIT_RESOURCE(schema);
}

namespace data {

namespace {

QString resourceText(const QString& path)
{
    // Registers the schema resources before every read.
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
    // Server paths are not looked up on the local disk, so only an existing local file is refused.
    if (!core::isServerPath(database.fileName()) && QFileInfo::exists(database.fileName()))
        throw fb::Error(QStringLiteral("Dosya zaten var, üzerine yazılmaz: %1").arg(database.fileName()));
    // The file is created empty first; the script then builds the schema in it.
    database.create();
    fb::runScript(database, schema);
}

} // namespace data
