#pragma once

#include <QString>
#include <QStringList>

namespace fb {

// Statements are written with named parameters (":ID", ":OLD_ID", ":id"); the engine
// takes only "?". This turns one into the other, leaving quoted text and comments alone.
struct PositionalSql {
    QString sql;
    QStringList names; // one per "?", in order, as written
};

PositionalSql toPositional(const QString& sql);

} // namespace fb
