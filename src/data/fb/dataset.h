#pragma once

#include "data/fb/column.h"
#include "data/fb/field.h"
#include "data/fb/keyset.h"
#include "data/fb/statement.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace fb {

class Database;
class Transaction;

enum class DatasetState { Inactive, Browse, Edit, Insert };

// The statements of a dataset, kept as the text given. Edits and deletes go to `table`:
// an edit writes only the columns the user changed, and both change the row only where
// it still holds what the dataset read; otherwise nothing is written and the dataset
// reports it, having read the row again.
struct DatasetSql {
    QString select;
    QString insert;
    QString refresh;
    QString table;

    // A dataset that only reads.
    static DatasetSql readOnly(const QString& select) { return {select, {}, {}, {}}; }
};

// What an edit or delete reports when the row was changed or deleted by someone else.
QString changedElsewhereMessage();

// Rows of a select, held in memory or, for a table that grows, as a keyset read in pages,
// with a current record that can be edited and stored back through the dataset's own statements. All datasets of a
// database share its one transaction, so stores stay pending until someone commits or rolls back.
class Dataset : public QObject {
    Q_OBJECT
public:
    Dataset(const QString& name, Transaction& transaction, QObject* parent = nullptr);
    ~Dataset() override;

    [[nodiscard]] const QString& name() const { return m_name; }
    void setSql(const DatasetSql& sql);
    [[nodiscard]] const DatasetSql& sql() const { return m_sql; }
    // New records take their key from this generator at once.
    void setGenerator(const QString& generator, const QString& keyField = QStringLiteral("ID"));
    // The select's parameters that name a field of the master take its current values,
    // and the dataset re-reads itself whenever another master record becomes current.
    void setMaster(Dataset* master);
    // Runs after every successful post or delete (the lines re-read their header).
    void setAfterStore(std::function<void()> hook) { m_afterStore = std::move(hook); }
    // A store refused by this constraint reports the text given, the engine's words below it.
    void setConstraintMessage(const QString& constraint, const QString& message);
    // For a select of a whole table that grows: the dataset then holds the keys in order and
    // reads rows a page at a time as they are shown or visited, text blobs only when asked
    // for. A filter reads every row (without blobs) while it is set. Set before opening.
    void setPageSize(int rows);
    // How many keys a keyset reads at a time: a chunk from each end when it opens, then
    // further chunks between events, or at once where a move or a search needs them. Until
    // all are read, recordCount() counts the keys read so far, and the keys that arrive are
    // announced as rows inserted between the two ends.
    void setKeyChunk(int keys);
    // Reads at once the keys still missing, for work that needs the true count or positions.
    void readAllKeys();
    [[nodiscard]] bool isKeyset() const { return m_pageSize > 0; }
    // A keyset that has read every key: currentRow() is then the record's place in key order
    // among all rows.
    [[nodiscard]] bool hasAllKeys() const { return isActive() && usesKeyset() && m_keyset->isComplete(); }

    void open();
    // Opens holding only the record with this key, for work on that one record.
    void openSingle(const Value& key);
    void close();
    [[nodiscard]] bool isActive() const { return m_state != DatasetState::Inactive; }
    [[nodiscard]] DatasetState state() const { return m_state; }
    [[nodiscard]] bool isEditing() const { return m_state == DatasetState::Edit || m_state == DatasetState::Insert; }

    void first();
    void last();
    void next();
    void prior();
    [[nodiscard]] bool eof() const { return m_eof; }
    [[nodiscard]] bool bof() const { return m_bof; }
    void moveTo(int row);
    [[nodiscard]] int currentRow() const { return m_current; }
    [[nodiscard]] int recordCount() const { return rowCount(); }
    [[nodiscard]] bool isEmpty() const { return rowCount() == 0; }

    void insert();
    void append();
    void edit();
    void post();
    void cancel();
    void remove();
    void refresh();
    void fullRefresh();
    // After a commit or rollback: reads again what the transaction can have changed, that is
    // the current record and the records this dataset added or deleted; a keyset forgets the
    // rows it read so that shown rows are read afresh. Other datasets read everything again.
    void refreshAfterTransaction();
    void applyPending();
    // Stores a changed pending record and drops an unchanged one.
    void checkBrowseMode();
    [[nodiscard]] bool isModified() const { return m_modified; }
    // Exact comparison of the field's text, letters in the same case. A keyset finds a key in
    // its list and any other field by a query.
    bool locate(const QString& fieldName, const Value& value);

    [[nodiscard]] int fieldCount() const { return int(m_columns.size()); }
    [[nodiscard]] const Column& column(int index) const { return m_columns.at(size_t(index)); }
    [[nodiscard]] int fieldIndex(const QString& name) const;
    [[nodiscard]] Field fieldByName(const QString& name);
    [[nodiscard]] const Value& value(int row, int column) const;
    [[nodiscard]] const Row& rowValues(int row) const;
    [[nodiscard]] const Value& currentValue(int column) const;
    void setCurrentValue(int column, const Value& value);

    // The row's page is read if need be; a text blob of a row not yet visited reads empty in
    // rowValues(), and is read by value() and currentValue().
    // A filter on the fetched rows; the dataset shows only the rows it accepts.
    void setFilter(std::function<bool(const Row&)> accepts);
    void clearFilter();
    [[nodiscard]] bool isFiltered() const { return bool(m_filter); }

signals:
    void aboutToReset();
    void wasReset();
    void aboutToInsertRow(int row);
    void rowInserted(int row);
    void aboutToRemoveRow(int row);
    void rowRemoved(int row);
    void rowChanged(int row);
    void currentChanged(int row);
    void stateChanged(fb::DatasetState state);

private:
    enum class StatementKind { Select, Insert, Update, Remove, Refresh };

    void openRows();
    [[nodiscard]] bool usesKeyset() const { return m_keyset && !m_filter; }
    [[nodiscard]] int rowCount() const;
    [[nodiscard]] Record* recordAt(int row) const;
    [[nodiscard]] int rowOf(const Record* record) const;
    [[nodiscard]] int keyIndex() const;
    [[nodiscard]] Value currentKey() const;
    [[nodiscard]] int rowOfKey(const Value& key) const;
    void readKeyList();
    [[nodiscard]] std::vector<qint64> readKeys(std::optional<qint64> bound, bool fromEnd, int count);
    void readKeysForward();
    void readKeysBackward();
    void announce(Keyset::Growth growth);
    void readKeysBetweenEvents();
    [[nodiscard]] int rowOfKeyRead(qint64 key);
    [[nodiscard]] bool keysPending() const { return usesKeyset() && !m_keyset->isComplete(); }
    [[nodiscard]] int acrossTheGap(int row);
    [[nodiscard]] std::vector<Row> readPage(const std::vector<qint64>& keys);
    [[nodiscard]] std::vector<Row> readNarrowRows();
    [[nodiscard]] Row widened(const Row& narrow) const;
    [[nodiscard]] QString narrowColumns() const;
    void complete(Record* record) const;
    [[nodiscard]] bool keyExists(qint64 key);
    void loadFilteredRows();
    [[nodiscard]] int locateInMemory(int field, const Value& value) const;
    [[nodiscard]] int locateInKeyset(int field, const Value& value);
    void requireActive() const;
    void requireCurrent() const;
    [[nodiscard]] Record* currentRecord() const;
    Statement& statement(StatementKind kind);
    Statement& guardedStatement(const QString& sql);
    [[nodiscard]] Statement* returningInsert();
    template <typename Run>
    auto withConstraintMessages(Run run);
    quint64 store(StatementKind kind, Statement& statement, const Record* record);
    [[nodiscard]] std::optional<Row> storeInsert(const Record* record);
    [[nodiscard]] QStringList tableColumns(const Record* changedIn) const;
    void storeEdit(Record* record);
    [[nodiscard]] std::optional<Row> storedRow(const Record* record);
    [[noreturn]] void changedElsewhere(Record* record);
    void eraseRecord(Record* record);
    void masterRefreshed();
    struct ParameterSource {
        enum From { Original, Own, Master } from;
        int index;
    };
    [[nodiscard]] std::vector<ParameterSource> planParameters(Statement& statement, StatementKind kind) const;
    std::vector<Value> parameters(Statement& statement, StatementKind kind, const Record* record);
    std::optional<Value> masterValue(const QString& name) const;
    void reread(Record* record);
    void adopt(Record* record, Row stored);
    void setState(DatasetState state);
    void setCurrent(int row);
    void rebuildView(const Value& keepKey);
    void startRecord(int position);
    [[nodiscard]] const std::vector<std::optional<QString>>& defaultSources();
    [[nodiscard]] Row newRecordValues();
    [[nodiscard]] Value coerced(int column, const Value& value) const;
    void masterChanged();
    [[nodiscard]] std::vector<Value> masterKey() const;
    void notifyDetails();

    QString m_name;
    Transaction& m_transaction;
    Database& m_database;
    DatasetSql m_sql;
    QStringList m_selectParameters;
    std::unique_ptr<Statement> m_statements[5];
    std::vector<ParameterSource> m_parameterPlans[5];
    std::map<QString, std::unique_ptr<Statement>> m_guardedStatements;
    std::map<QString, QString> m_constraintMessages;
    std::unique_ptr<Statement> m_generatorStatement;
    std::unique_ptr<Statement> m_returningInsert;
    bool m_returningChecked = false;
    std::vector<std::optional<QString>> m_defaultSources;
    QString m_generator;
    QString m_keyField;
    Dataset* m_master = nullptr;
    std::vector<Dataset*> m_details;
    std::vector<Value> m_openedForMaster;
    std::function<void()> m_afterStore;

    std::vector<Column> m_columns;
    std::vector<std::unique_ptr<Record>> m_records;
    std::vector<Record*> m_view;
    int m_pageSize = 0;
    std::unique_ptr<Keyset> m_keyset;
    std::unique_ptr<Statement> m_pageStatement;
    int m_keyChunk = 512;
    std::unique_ptr<Statement> m_keyStatements[2][2]; // [from the end][after a bound]
    QTimer m_keyTimer;
    std::vector<int> m_pageColumns; // the dataset column of each column a page reads
    std::optional<Value> m_singleKey;
    std::set<qint64> m_storedKeys; // added or deleted since the last commit or rollback
    std::function<bool(const Row&)> m_filter;
    int m_current = -1;
    bool m_eof = true;
    bool m_bof = true;
    DatasetState m_state = DatasetState::Inactive;
    Row m_editBackup;
    bool m_modified = false;
    bool m_holdDetails = false;
};

} // namespace fb
