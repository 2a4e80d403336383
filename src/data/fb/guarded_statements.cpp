#include "data/fb/guarded_statements.h"

namespace fb {

namespace {

QString guards(const QStringList& columns)
{
    QString where = QStringLiteral("ID = :OLD_ID");
    for (const QString& column : columns)
        where += QStringLiteral("\n AND %1 IS NOT DISTINCT FROM :OLD_%1").arg(column);
    return where;
}

} // namespace

QString guardedUpdate(const QString& table, const QStringList& written)
{
    // With nothing to write the row is still taken, as by any store, and its triggers run.
    if (written.isEmpty())
        return QStringLiteral("UPDATE %1\nSET\n ID = ID\nWHERE\n %2").arg(table, guards({}));
    QStringList assignments;
    for (const QString& column : written)
        assignments << QStringLiteral(" %1 = :%1").arg(column);
    return QStringLiteral("UPDATE %1\nSET\n%2\nWHERE\n %3")
        .arg(table, assignments.join(QLatin1String(",\n")), guards(written));
}

QString guardedDelete(const QString& table, const QStringList& compared)
{
    return QStringLiteral("DELETE FROM\n %1\nWHERE\n %2").arg(table, guards(compared));
}

} // namespace fb
