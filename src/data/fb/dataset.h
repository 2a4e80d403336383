#pragma once

#include "data/fb/column.h"
#include "data/fb/field.h"
#include "data/fb/statement.h"

#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <optional>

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

// Rows of a select held in memory, with a current record that can be edited and
// stored back through the dataset's own statements. All datasets of a database share
// its one transaction, so stores stay pending until someone commits or rolls back.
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

    void open();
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
    [[nodiscard]] int recordCount() const { return int(m_view.size()); }
    [[nodiscard]] bool isEmpty() const { return m_view.empty(); }

    void insert();
    void append();
    void edit();
    void post();
    void cancel();
    void remove();
    void refresh();
    void fullRefresh();
    void applyPending();
    // Stores a changed pending record and drops an unchanged one.
    void checkBrowseMode();
    [[nodiscard]] bool isModified() const { return m_modified; }
    // Exact comparison of the field's text, letters in the same case.
    bool locate(const QString& fieldName, const Value& value);

    [[nodiscard]] int fieldCount() const { return int(m_columns.size()); }
    [[nodiscard]] const Column& column(int index) const { return m_columns.at(size_t(index)); }
    [[nodiscard]] int fieldIndex(const QString& name) const;
    [[nodiscard]] Field fieldByName(const QString& name);
    [[nodiscard]] const Value& value(int row, int column) const;
    [[nodiscard]] const Row& rowValues(int row) const;
    [[nodiscard]] const Value& currentValue(int column) const;
    void setCurrentValue(int column, const Value& value);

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
    struct Record {
        Row values;
        Row original; // as last read: the source of OLD_ parameters
    };
    enum class StatementKind { Select, Insert, Update, Remove, Refresh };

    void requireActive() const;
    void requireCurrent() const;
    [[nodiscard]] Record* currentRecord() const;
    Statement& statement(StatementKind kind);
    Statement& guardedStatement(const QString& sql);
    quint64 store(StatementKind kind, Statement& statement, const Record* record);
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
    void setState(DatasetState state);
    void setCurrent(int row);
    void rebuildView(const Record* keep);
    void startRecord(int position);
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
    QString m_generator;
    QString m_keyField;
    Dataset* m_master = nullptr;
    std::vector<Dataset*> m_details;
    std::vector<Value> m_openedForMaster;
    std::function<void()> m_afterStore;

    std::vector<Column> m_columns;
    std::vector<std::unique_ptr<Record>> m_records;
    std::vector<Record*> m_view;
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
