#pragma once

#include <QString>

// freexl reading the cells of rows 2 to `rows` + 1 and one prepared insert a row through
// the OO API, committed: the floor under the import. Milliseconds.
double rawImportMs(const QString& xls, const QString& company, int rows);
