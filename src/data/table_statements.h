#pragma once

#include "data/fb/dataset.h"

#include <QStringList>

namespace data {

// The five statements of a table dataset, in the one shape all of them share:
// insert and update name every column, delete and refresh find the row by :OLD_ID.
fb::DatasetSql tableStatements(const QString& table, const QString& select, const QStringList& columns);

} // namespace data
