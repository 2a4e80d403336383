#pragma once

#include "data/fb/dataset.h"

#include <QStringList>

namespace data {

// The statements of a table dataset, in the one shape all of them share: insert names
// every column, refresh finds the row by :OLD_ID; edits and deletes go to the table.
fb::DatasetSql tableStatements(const QString& table, const QString& select, const QStringList& columns);

} // namespace data
