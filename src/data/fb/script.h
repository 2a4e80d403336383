#pragma once

#include <QString>
#include <QStringList>

namespace fb {

class Database;

// Splits an isql script into statements, honouring SET TERM, quotes and comments.
QStringList splitScript(const QString& script);

// Runs every statement of a script, each committed on its own, as isql does with DDL.
void runScript(Database& database, const QString& script);

} // namespace fb
