/*
 * Opens an attachment and transaction of its own to a file, as the test user, and runs raw SQL
 * without parameters through that transaction.
 */
#include "support/second_connection.h"

#include "support/test_databases.h"

SecondConnection::SecondConnection(const QString& file, const QString& password)
    : transaction(database)
{
    database.setLogin(TestDatabases::user(), password);
    database.setFileName(file);
    database.connect();
}

std::vector<fb::Row> SecondConnection::select(const QString& sql)
{
    return fb::Statement(database, transaction, sql, fb::Statement::Parameters::Raw).fetchAll({});
}

QString SecondConnection::scalar(const QString& sql)
{
    const auto rows = select(sql);
    // For a query that returns no row this gives a null QString.
    return rows.empty() ? QString() : rows.front().front().asString();
}

int SecondConnection::count(const QString& table)
{
    // An empty or non-numeric result converts to 0.
    return int(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt());
}

void SecondConnection::execute(const QString& sql)
{
    fb::Statement(database, transaction, sql, fb::Statement::Parameters::Raw).execute({});
}

void SecondConnection::commit()
{
    // Until this commit, what execute changed stays unseen by other connections.
    transaction.commit();
}
