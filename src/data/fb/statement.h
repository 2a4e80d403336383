#pragma once

#include "data/fb/column.h"
#include "data/fb/named_parameters.h"
#include "data/fb/owned.h"
#include "data/fb/value.h"
#include "data/fb/wire_type.h"

#include <QByteArray>
#include <vector>

namespace Firebird {
class IStatement;
class IMessageMetadata;
}

namespace fb {

class Database;
class Transaction;

using Row = std::vector<Value>;

// One SQL statement with named parameters, prepared once per connection and run
// within the given transaction. Parameters are given by position of their names.
class Statement {
public:
    // Raw statements (DDL with PSQL bodies, where ":NAME" means a variable) go to the engine as written.
    enum class Parameters { Named, Raw };

    Statement(Database& database, Transaction& transaction, const QString& sql,
              Parameters parameters = Parameters::Named);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    [[nodiscard]] const QString& sql() const { return m_sql; }
    [[nodiscard]] const QStringList& parameterNames() const { return m_positional.names; }
    [[nodiscard]] const std::vector<Column>& columns();

    // Returns how many rows an insert, update or delete changed (0 for a select).
    quint64 execute(const std::vector<Value>& parameters);
    // Runs a statement that hands back one row (INSERT ... RETURNING) and returns that row.
    [[nodiscard]] Row executeReturning(const std::vector<Value>& parameters);
    [[nodiscard]] std::vector<Row> fetchAll(const std::vector<Value>& parameters);
    // The first column of every row as a whole number, for long lists of keys.
    [[nodiscard]] std::vector<qint64> fetchIntegers(const std::vector<Value>& parameters);

private:
    void prepare();
    void release();
    void run(const std::vector<Value>& parameters);
    Firebird::IMessageMetadata* inputMessage(const std::vector<Value>& parameters, QByteArray& buffer);
    void buildInputMessage(const std::vector<WireType>& wires);
    Row readRow(const unsigned char* buffer);
    QString readBlob(const unsigned char* id);

    Database& m_database;
    Transaction& m_transaction;
    QString m_sql;
    PositionalSql m_positional;
    Owned<Firebird::IStatement> m_statement;
    Owned<Firebird::IMessageMetadata> m_inputMetadata;
    Owned<Firebird::IMessageMetadata> m_outputMetadata;
    Owned<Firebird::IMessageMetadata> m_builtInput;
    struct ServerInput {
        unsigned type;
        int scale;
        unsigned length;
    };
    std::vector<ServerInput> m_serverInputs;
    std::vector<WireType> m_builtWires;
    unsigned m_inputLength = 0;
    std::vector<unsigned> m_inputOffsets;
    std::vector<unsigned> m_inputNullOffsets;
    std::vector<Column> m_columns;
    std::vector<unsigned> m_offsets;
    std::vector<unsigned> m_nullOffsets;
    QByteArray m_outputBuffer;
    int m_preparedFor = -1;
    bool m_isSelect = false;
};

} // namespace fb
