#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace import {

// The results that a binary workbook keeps for the formula cells of its first worksheet,
// by (row, column) numbered from 0 and packed as row << 16 | column. freexl reads no
// formula cell, so these come from the workbook stream itself.
[[nodiscard]] QHash<quint32, QString> xlsFormulaResults(const QByteArray& file);

// The workbook stream of a compound document ("Workbook", or "Book" in older files);
// empty when the file holds none.
[[nodiscard]] QByteArray workbookStream(const QByteArray& file);

} // namespace import
