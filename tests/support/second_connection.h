#pragma once

#include "data/fb/database.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "support/test_databases.h"

#include <QString>

// Another attachment to the same file with a transaction of its own, as a second copy of
// the program would have: it sees only what the first one has committed.
class SecondConnection {
public:
    explicit SecondConnection(const QString& file, const QString& password = TestDatabases::password());

    [[nodiscard]] std::vector<fb::Row> select(const QString& sql);
    // The first column of the first row as text; empty when there is no row.
    [[nodiscard]] QString scalar(const QString& sql);
    [[nodiscard]] int count(const QString& table);
    // Stays pending, holding its row locks, until commit().
    void execute(const QString& sql);
    void commit();

    fb::Database database;
    fb::Transaction transaction;
};
