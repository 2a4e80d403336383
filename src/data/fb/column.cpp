/*
 * Sorts a column into kinds by the engine's SQL type codes from ibase.h, so callers pick a
 * conversion without comparing raw codes themselves.
 */
#include "data/fb/column.h"

#include <ibase.h>

namespace fb {

bool Column::isText() const
{
    return sqlType == SQL_TEXT || sqlType == SQL_VARYING;
}
bool Column::isTextBlob() const
{
    // Only sub-type 1 marks a text blob; a blob of any other sub-type is not treated as text.
    return sqlType == SQL_BLOB && subType == 1;
}
bool Column::isExactNumber() const
{
    return sqlType == SQL_SHORT || sqlType == SQL_LONG || sqlType == SQL_INT64;
}
bool Column::isFloat() const
{
    return sqlType == SQL_DOUBLE || sqlType == SQL_FLOAT || sqlType == SQL_D_FLOAT;
}
bool Column::isDate() const
{
    return sqlType == SQL_TYPE_DATE;
}
bool Column::isTime() const
{
    return sqlType == SQL_TYPE_TIME;
}
bool Column::isTimestamp() const
{
    return sqlType == SQL_TIMESTAMP;
}
bool Column::isBoolean() const
{
    return sqlType == SQL_BOOLEAN;
}

} // namespace fb
