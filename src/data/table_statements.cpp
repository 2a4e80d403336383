#include "data/table_statements.h"

namespace data {

fb::DatasetSql tableStatements(const QString& table, const QString& select, const QStringList& columns)
{
    QStringList names;
    QStringList parameters;
    QStringList assignments;
    for (const QString& column : columns) {
        names << QLatin1Char(' ') + column;
        parameters << QStringLiteral(" :") + column;
        if (column != QLatin1String("ID"))
            assignments << QStringLiteral(" %1 = :%1").arg(column);
    }
    fb::DatasetSql sql;
    sql.select = select;
    sql.insert = QStringLiteral("INSERT INTO %1(\n%2\n)\nVALUES(\n%3\n)")
                     .arg(table, names.join(QLatin1String(",\n")), parameters.join(QLatin1String(",\n")));
    sql.update = QStringLiteral("UPDATE %1\nSET \n%2\nWHERE\n ID = :OLD_ID")
                     .arg(table, assignments.join(QLatin1String(",\n")));
    sql.remove = QStringLiteral("DELETE FROM\n %1\nWHERE\n  ID = :OLD_ID").arg(table);
    sql.refresh = QStringLiteral("%1\n WHERE \n  %2.ID = :OLD_ID").arg(select, table);
    return sql;
}

} // namespace data
