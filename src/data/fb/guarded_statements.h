#pragma once

#include <QString>
#include <QStringList>

namespace fb {

// Statements that change a row only where it still holds what this program read, so that
// a change someone else has made meanwhile is never overwritten or deleted unseen. The row
// is found by :OLD_ID; each named column is compared with its :OLD_ parameter.

// Writes only the given columns, each from the parameter of its name; with none, writes
// nothing but still locks the row.
QString guardedUpdate(const QString& table, const QStringList& written);
// Deletes the row only while the compared columns hold their old values.
QString guardedDelete(const QString& table, const QStringList& compared);

} // namespace fb
