/*
 * Builds a dataset's statements from a table name, a select and a column list, writing one column
 * per line in the insert.
 */
#include "data/table_statements.h"

namespace data {

fb::DatasetSql tableStatements(const QString& table, const QString& select, const QStringList& columns)
{
    QStringList names;
    QStringList parameters;
    for (const QString& column : columns) {
        names << QLatin1Char(' ') + column;
        parameters << QStringLiteral(" :") + column;
    }
    fb::DatasetSql sql;
    sql.select = select;
    sql.insert = QStringLiteral("INSERT INTO %1(\n%2\n)\nVALUES(\n%3\n)")
                     .arg(table, names.join(QLatin1String(",\n")), parameters.join(QLatin1String(",\n")));
    // The WHERE is appended to the select as given, so that select must carry no WHERE of its own;
    // "select * from tani" gains "WHERE TANI.ID = :OLD_ID".
    sql.refresh = QStringLiteral("%1\n WHERE \n  %2.ID = :OLD_ID").arg(select, table);
    sql.table = table;
    return sql;
}

} // namespace data
