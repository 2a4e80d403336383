/*
 * Presents the rows of a select as a cursor with a current record and Browse, Edit and Insert
 * states. Rows either sit in memory (m_records, seen through the filtered m_view) or, when a page
 * size is set, are listed by key in a Keyset, which reads pages and key chunks through readPage
 * and readKeys when it needs them. post() and remove() store through the insert statement or
 * through guarded update and delete statements, then take the stored row back. A master's current
 * record supplies a detail's parameters, and notifyDetails carries moves of the master to its
 * details. Views learn of each reset, insertion, removal and change through signals.
 */
#include "data/fb/dataset.h"

#include "data/fb/column_default.h"
#include "data/fb/database.h"
#include "data/fb/error.h"
#include "data/fb/guarded_statements.h"
#include "data/fb/transaction.h"

#include <QScopeGuard>
#include <algorithm>

namespace fb {

QString changedElsewhereMessage()
{
    return QStringLiteral("Kayıt başka bir kullanıcı tarafından değiştirilmiş ya da silinmiş; kayıt yeniden okundu.");
}

Dataset::Dataset(const QString& name, Transaction& transaction, QObject* parent)
    : QObject(parent)
    , m_name(name)
    , m_transaction(transaction)
    , m_database(transaction.database())
{
    setObjectName(name);
    // The keys still missing arrive a chunk at a time while the window waits for input.
    m_keyTimer.setInterval(0);
    connect(&m_keyTimer, &QTimer::timeout, this, &Dataset::readKeysBetweenEvents);
}

Dataset::~Dataset()
{
    // Both sides of the link are cleared, so neither a master nor a detail keeps a pointer to this
    // dataset once it is destroyed.
    if (m_master)
        std::erase(m_master->m_details, this);
    for (Dataset* detail : m_details)
        detail->m_master = nullptr;
}

void Dataset::setSql(const DatasetSql& sql)
{
    // Every prepared statement, parameter plan, column list and cached default depends on the SQL,
    // so all are dropped and prepared again on next use. The filter, the master link and the
    // constraint messages are kept.
    m_sql = sql;
    m_selectParameters = toPositional(sql.select).names;
    m_columns.clear();
    for (auto& s : m_statements)
        s.reset();
    for (auto& plan : m_parameterPlans)
        plan.clear();
    m_guardedStatements.clear();
    m_returningInsert.reset();
    m_returningChecked = false;
    m_defaultSources.clear();
    m_pageStatement.reset();
    m_pageColumns.clear();
    m_keyset.reset();
    for (auto& side : m_keyStatements)
        for (auto& s : side)
            s.reset();
}

void Dataset::setConstraintMessage(const QString& constraint, const QString& message)
{
    m_constraintMessages[constraint] = message;
}

void Dataset::setPageSize(int rows)
{
    // The keyset is built from the page size, so the page size can change only while the dataset
    // is closed.
    if (isActive())
        throw Error(QStringLiteral("%1 açıkken sayfa boyu değiştirilemez.").arg(m_name));
    m_pageSize = rows;
    m_keyset.reset();
    m_pageStatement.reset();
}

void Dataset::setKeyChunk(int keys)
{
    if (isActive())
        throw Error(QStringLiteral("%1 açıkken anahtar parçası değiştirilemez.").arg(m_name));
    // A chunk smaller than one is raised to one, so each read of keys still brings at least one
    // key.
    m_keyChunk = std::max(keys, 1);
    m_keyset.reset();
    for (auto& side : m_keyStatements)
        for (auto& s : side)
            s.reset();
}

void Dataset::setGenerator(const QString& generator, const QString& keyField)
{
    m_generator = generator;
    m_keyField = keyField;
    // The GEN_ID statement has the generator name built into its text, so it must be prepared
    // again.
    m_generatorStatement.reset();
}

void Dataset::setMaster(Dataset* master)
{
    // The old master's detail list is left first, so a dataset sits under at most one master.
    if (m_master)
        std::erase(m_master->m_details, this);
    m_master = master;
    if (m_master)
        m_master->m_details.push_back(this);
}

// ---- statements and parameters

Statement& Dataset::statement(StatementKind kind)
{
    // Statements are prepared lazily, one per kind. Update and Remove map to an empty text because
    // guardedStatement builds them, so asking for them here, or for any kind whose SQL is blank,
    // throws.
    auto& slot = m_statements[int(kind)];
    if (!slot) {
        static const QString none;
        const QString* texts[] = {&m_sql.select, &m_sql.insert, &none, &none, &m_sql.refresh};
        if (texts[int(kind)]->trimmed().isEmpty())
            throw Error(QStringLiteral("%1 bu işlemi desteklemiyor (komut tanımlı değil).").arg(m_name));
        slot = std::make_unique<Statement>(m_database, m_transaction, *texts[int(kind)]);
    }
    return *slot;
}

// The insert handing back the stored row, which spares the refresh after it: possible where
// the dataset shows only the table's own columns and no trigger changes the row after the
// insert. Null where the refresh must run.
Statement* Dataset::returningInsert()
{
    // The answer is worked out once and kept until setSql clears m_returningChecked.
    if (m_returningChecked)
        return m_returningInsert.get();
    m_returningChecked = true;
    // Every column must be a real column of the dataset's own table; a joined or computed column
    // rules RETURNING out.
    const bool ownColumns = !m_columns.empty() && std::all_of(m_columns.begin(), m_columns.end(), [&](const Column& c) {
        return !c.field.isEmpty() && c.relation.compare(m_sql.table, Qt::CaseInsensitive) == 0;
    });
    // RETURNING is not used when no refresh is defined, when the insert already has its own
    // RETURNING, or when an after-insert trigger may still change the row.
    if (!ownColumns || m_sql.refresh.trimmed().isEmpty()
        || m_sql.insert.contains(QLatin1String("RETURNING"), Qt::CaseInsensitive)
        || m_database.hasAfterInsertTrigger(m_sql.table))
        return nullptr;
    QStringList names;
    for (const Column& c : m_columns)
        names << QLatin1Char('"') + c.field + QLatin1Char('"');
    // Names are quoted exactly as the engine reported them. For columns ID and AD the insert gains
    // "RETURNING "ID","AD"".
    m_returningInsert = std::make_unique<Statement>(
        m_database, m_transaction, m_sql.insert + QStringLiteral("\nRETURNING ") + names.join(QLatin1Char(',')));
    return m_returningInsert.get();
}

// Guarded statements differ by the columns they name; each is prepared once.
Statement& Dataset::guardedStatement(const QString& sql)
{
    if (m_sql.table.isEmpty())
        throw Error(QStringLiteral("%1 bu işlemi desteklemiyor (tablo tanımlı değil).").arg(m_name));
    // The map is keyed by the full SQL text, so an update of columns A and B and an update of A
    // alone are two separate prepared statements.
    auto& slot = m_guardedStatements[sql];
    if (!slot)
        slot = std::make_unique<Statement>(m_database, m_transaction, sql);
    return *slot;
}

// The table's own columns but the key; with a record, only those it changed since read.
QStringList Dataset::tableColumns(const Record* changedIn) const
{
    // The key is never written or compared by these statements; with no key field set, the key is
    // ID.
    const QString key = m_keyField.isEmpty() ? QStringLiteral("ID") : m_keyField;
    QStringList names;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const Column& c = m_columns[i];
        // Columns from other tables, such as joined ones, are skipped; table and key names are
        // compared without regard to case.
        if (c.relation.compare(m_sql.table, Qt::CaseInsensitive) != 0 || c.name.compare(key, Qt::CaseInsensitive) == 0)
            continue;
        // For example, with ID first, a row read as (5,'y',3) and now holding (5,'x',3) yields
        // only the second column's name.
        if (!changedIn || !(changedIn->values[i] == changedIn->original[i]))
            names << c.name;
    }
    return names;
}

template <typename Run>
auto Dataset::withConstraintMessages(Run run)
{
    try {
        return run();
    } catch (const Error& e) {
        // The first registered constraint whose quoted name appears in the engine's text replaces
        // the message, with the engine text kept after it. With no match, the original error is
        // rethrown unchanged.
        for (const auto& [constraint, message] : m_constraintMessages)
            if (e.engineText().contains(QLatin1Char('"') + constraint + QLatin1Char('"')))
                throw Error(message + QLatin1Char('\n') + e.engineText(), e.code(), e.engineText());
        throw;
    }
}

quint64 Dataset::store(StatementKind kind, Statement& statement, const Record* record)
{
    // Returns the number of rows affected; a guarded update or delete that returns 0 found no row
    // still matching what was read.
    return withConstraintMessages([&] { return statement.execute(parameters(statement, kind, record)); });
}

// Stores a new record; returns the row as stored where the insert hands it back.
std::optional<Row> Dataset::storeInsert(const Record* record)
{
    if (Statement* returning = returningInsert())
        return withConstraintMessages(
            [&] { return returning->executeReturning(parameters(*returning, StatementKind::Insert, record)); });
    store(StatementKind::Insert, statement(StatementKind::Insert), record);
    return std::nullopt;
}

std::optional<Value> Dataset::masterValue(const QString& name) const
{
    // nullopt means the master is closed or has no such field, so the caller looks elsewhere. A
    // null Value means the field exists but the master has no current record.
    if (!m_master || !m_master->isActive())
        return std::nullopt;
    const int index = m_master->fieldIndex(name);
    if (index < 0)
        return std::nullopt;
    if (m_master->m_current < 0)
        return Value();
    return m_master->currentValue(index);
}

// Where each parameter of a statement takes its value from. The select and refresh of
// a detail read the master's key; the statements that store a record write the record's
// own fields; OLD_ names read the record as it was last read.
std::vector<Dataset::ParameterSource> Dataset::planParameters(Statement& statement, StatementKind kind) const
{
    const bool readsMaster = kind == StatementKind::Select || kind == StatementKind::Refresh;
    const auto masterIndex = [&](const QString& name) { return m_master ? m_master->fieldIndex(name) : -1; };
    std::vector<ParameterSource> plan;
    for (const QString& name : statement.parameterNames()) {
        const bool old = name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
        // The lookup order is: an OLD_ name that matches one of this dataset's own fields; then,
        // for select and refresh, a master field; then an own field; then a master field for the
        // storing statements. So a detail insert whose parameter is also one of its own columns
        // takes the detail's value.
        if (const int index = old ? fieldIndex(name.mid(4)) : -1; index >= 0)
            plan.push_back({ParameterSource::Original, index});
        else if (const int index = masterIndex(name); readsMaster && index >= 0)
            plan.push_back({ParameterSource::Master, index});
        else if (const int index = fieldIndex(name); index >= 0)
            plan.push_back({ParameterSource::Own, index});
        else if (const int index = masterIndex(name); index >= 0)
            plan.push_back({ParameterSource::Master, index});
        else if (m_master && m_master->m_columns.empty())
            plan.push_back({ParameterSource::Master, -1}); // master never opened: no value yet
        else
            throw Error(QStringLiteral("%1: '%2' parametresinin değeri bulunamadı.").arg(m_name, name));
    }
    return plan;
}

std::vector<Value> Dataset::parameters(Statement& statement, StatementKind kind, const Record* record)
{
    auto& cached = m_parameterPlans[int(kind)];
    std::vector<ParameterSource> fresh;
    const bool guarded = kind == StatementKind::Update || kind == StatementKind::Remove;
    // Update and Remove are planned on every call because their text changes with the columns
    // involved. Other kinds are planned again only when the parameter count no longer matches the
    // cached plan.
    if (guarded || cached.size() != size_t(statement.parameterNames().size())) {
        fresh = planParameters(statement, kind);
        const bool complete =
            std::none_of(fresh.begin(), fresh.end(), [](const ParameterSource& p) { return p.index < 0; });
        // A plan that holds a placeholder for a master never opened is used this once but not
        // cached, so the next call plans again once the master has columns.
        if (complete && !guarded)
            cached = fresh;
    }
    const std::vector<ParameterSource>& plan = fresh.empty() ? cached : fresh;
    std::vector<Value> values;
    values.reserve(plan.size());
    for (const ParameterSource& p : plan) {
        switch (p.from) {
        case ParameterSource::Original: values.push_back(record ? record->original[size_t(p.index)] : Value()); break;
        case ParameterSource::Own: values.push_back(record ? record->values[size_t(p.index)] : Value()); break;
        case ParameterSource::Master:
            // Index -1 (master never opened) and a closed master both give null.
            values.push_back(p.index >= 0 && m_master->isActive() ? m_master->currentValue(p.index) : Value());
            break;
        }
    }
    return values;
}

// ---- opening and closing

void Dataset::open()
{
    // open() does nothing when already open, and it drops any restriction to a single key left by
    // openSingle.
    if (isActive())
        return;
    m_singleKey.reset();
    openRows();
}

void Dataset::openSingle(const Value& key)
{
    // openSingle always opens again, restricted to the one key.
    close();
    m_singleKey = key;
    openRows();
}

void Dataset::openRows()
{
    if (isActive())
        return;
    Statement& select = statement(StatementKind::Select);
    // Columns come from the prepared select the first time and stay until setSql clears them.
    if (m_columns.empty())
        m_columns = select.columns();
    // Paging queries the table directly by its key, so it needs both a key column and a table
    // name.
    if (m_pageSize > 0 && (keyIndex() < 0 || m_sql.table.isEmpty()))
        throw Error(QStringLiteral("%1: sayfalı okuma bir tablo ve anahtar alanı ister.").arg(m_name));
    // The keyset's two callbacks read pages and chunks of keys through this dataset whenever the
    // keyset needs them.
    if (m_pageSize > 0 && !m_keyset)
        m_keyset = std::make_unique<Keyset>(
            m_pageSize, m_keyChunk, keyIndex(), fieldCount(),
            [this](const std::vector<qint64>& keys) { return readPage(keys); },
            [this](std::optional<qint64> bound, bool fromEnd, int count) { return readKeys(bound, fromEnd, count); });
    std::vector<Row> rows;
    // There are three ways to fill the dataset: keys only, for the keyset; every narrow row, when
    // a keyset exists but a filter is set; otherwise the whole select held in memory.
    if (usesKeyset())
        readKeyList();
    else
        rows = m_keyset ? readNarrowRows() : select.fetchAll(parameters(select, StatementKind::Select, nullptr));
    emit aboutToReset();
    m_records.clear();
    m_records.reserve(rows.size());
    // values is copied from row before original moves from it, since braced initialisers run left
    // to right. Narrow rows lack their blobs and so are marked incomplete.
    for (auto& row : rows)
        m_records.push_back(std::make_unique<Record>(Record{row, std::move(row), !m_keyset}));
    // A keyset left unused while a filter is set is emptied, so it holds no stale keys.
    if (m_keyset && !usesKeyset())
        m_keyset->reset({});
    m_storedKeys.clear();
    // Remembers the master key this dataset was opened for, so masterChanged can tell a real
    // change of master.
    m_openedForMaster = masterKey();
    m_state = DatasetState::Browse;
    // A null key makes the first row current, or no row when the dataset is empty.
    rebuildView(Value());
    emit wasReset();
    emit stateChanged(m_state);
    emit currentChanged(m_current);
    notifyDetails();
}

void Dataset::close()
{
    if (!isActive())
        return;
    emit aboutToReset();
    // Background reading of keys stops, since the list it would extend is gone.
    m_keyTimer.stop();
    m_records.clear();
    m_view.clear();
    if (m_keyset)
        m_keyset->reset({});
    m_current = -1;
    m_eof = m_bof = true;
    m_modified = false;
    m_state = DatasetState::Inactive;
    emit wasReset();
    emit stateChanged(m_state);
    emit currentChanged(m_current);
    notifyDetails();
}

void Dataset::rebuildView(const Value& keepKey)
{
    m_view.clear();
    // With the keyset in use the view stays empty, and rows are served by the keyset.
    if (!usesKeyset())
        for (const auto& record : m_records)
            if (!m_filter || m_filter(record->values))
                m_view.push_back(record.get());
    const int kept = keepKey.isNull() ? -1 : rowOfKey(keepKey);
    // The record with the kept key stays current if it is still visible; otherwise the first row
    // becomes current, or -1 when there are no rows.
    m_current = kept >= 0 ? kept : (rowCount() == 0 ? -1 : 0);
    m_eof = m_bof = rowCount() == 0;
}

void Dataset::setFilter(std::function<bool(const Row&)> accepts)
{
    requireActive();
    checkBrowseMode();
    // A pending edit is posted or cancelled first, since the rows are about to be rebuilt.
    const Value keep = currentKey();
    const bool wasKeyset = usesKeyset();
    std::vector<Row> rows;
    // Leaving keyset mode for a filter needs every narrow row in memory. They are read before the
    // reset signal and before m_filter changes, so a read error leaves the dataset as it was.
    if (m_keyset && accepts && wasKeyset)
        rows = readNarrowRows();
    emit aboutToReset();
    m_filter = std::move(accepts);
    // Rows are swapped only when setting or clearing the filter changes whether the keyset serves
    // the rows.
    if (m_keyset && wasKeyset != usesKeyset()) {
        m_records.clear();
        for (auto& row : rows)
            m_records.push_back(std::make_unique<Record>(Record{row, std::move(row), false}));
        if (usesKeyset())
            readKeyList();
        else
            m_keyset->reset({});
    }
    rebuildView(keep);
    emit wasReset();
    emit currentChanged(m_current);
    // Details are told only when the current key has changed.
    if (!(currentKey() == keep))
        notifyDetails();
}

void Dataset::clearFilter()
{
    if (!m_filter)
        return;
    // A closed dataset has no rows to rebuild, so only the filter is dropped.
    if (!isActive()) {
        m_filter = nullptr;
        return;
    }
    setFilter(nullptr);
}

// ---- moving

void Dataset::requireActive() const
{
    if (!isActive())
        throw Error(QStringLiteral("%1 kapalı.").arg(m_name));
}

void Dataset::requireCurrent() const
{
    requireActive();
    if (m_current < 0)
        throw Error(QStringLiteral("%1 boş: kayıt yok.").arg(m_name));
}

Record* Dataset::currentRecord() const
{
    return m_current >= 0 ? recordAt(m_current) : nullptr;
}

// ---- rows: in memory, or a keyset whose pages are read on demand

int Dataset::rowCount() const
{
    return usesKeyset() ? m_keyset->size() : int(m_view.size());
}

Record* Dataset::recordAt(int row) const
{
    // A row out of range raises an error instead of reading outside the rows.
    if (row < 0 || row >= rowCount())
        throw Error(QStringLiteral("%1: %2. satır yok.").arg(m_name).arg(row));
    return usesKeyset() ? m_keyset->at(row, m_current) : m_view[size_t(row)];
}

int Dataset::rowOf(const Record* record) const
{
    // With the keyset in use, a record is found by its key value.
    if (usesKeyset())
        return m_keyset->find(record->values.at(size_t(keyIndex())).asInteger());
    // Mostly asked of the current record: a search through every row would make storing
    // many new rows one after the other quadratic.
    if (m_current >= 0 && size_t(m_current) < m_view.size() && m_view[size_t(m_current)] == record)
        return m_current;
    const auto at = std::find(m_view.begin(), m_view.end(), record);
    return at != m_view.end() ? int(at - m_view.begin()) : -1;
}

int Dataset::keyIndex() const
{
    return fieldIndex(m_keyField.isEmpty() ? QStringLiteral("ID") : m_keyField);
}

Value Dataset::currentKey() const
{
    const int key = keyIndex();
    return key >= 0 ? currentValue(key) : Value();
}

int Dataset::rowOfKey(const Value& key) const
{
    const int index = keyIndex();
    // Without a key column, or with a null key, no row can be found.
    if (index < 0 || key.isNull())
        return -1;
    if (usesKeyset())
        return m_keyset->find(key.asInteger());
    const auto at =
        std::find_if(m_view.begin(), m_view.end(), [&](const Record* r) { return r->values[size_t(index)] == key; });
    return at != m_view.end() ? int(at - m_view.begin()) : -1;
}

// Every column of the select but the text blobs, which are read for one row at a time.
QString Dataset::narrowColumns() const
{
    QStringList names;
    for (const Column& c : m_columns)
        if (!c.isTextBlob())
            names << c.name;
    return names.join(QLatin1String(", "));
}

void Dataset::readKeyList()
{
    m_keyTimer.stop();
    // After openSingle, the key list holds that key if the row exists, and is empty otherwise.
    if (m_singleKey) {
        const QString key = m_columns.at(size_t(keyIndex())).name;
        Statement one(m_database, m_transaction,
                      QStringLiteral("SELECT %1 FROM %2 WHERE %1 = :KEY").arg(key, m_sql.table));
        m_keyset->reset(one.fetchIntegers({*m_singleKey}));
        return;
    }
    // Otherwise the keyset reads its first keys; if keys remain, the zero-interval timer goes on
    // reading them between events.
    m_keyset->start();
    if (!m_keyset->isComplete())
        m_keyTimer.start();
}

// Keys in order through the primary key's index, or from the end through the descending
// one, so that neither end sorts the table.
std::vector<qint64> Dataset::readKeys(std::optional<qint64> bound, bool fromEnd, int count)
{
    // Four statements are cached, by direction and by whether a bound is given. For example, from
    // the end with a bound and a chunk of 50: SELECT ID FROM T WHERE ID < :BOUND ORDER BY ID DESC
    // ROWS 50.
    std::unique_ptr<Statement>& statement = m_keyStatements[fromEnd][bound.has_value()];
    if (!statement) {
        const QString key = m_columns.at(size_t(keyIndex())).name;
        // The bound is exclusive, so the last key already held is not read again.
        const QString where = bound ? QStringLiteral(" WHERE %1 %2 :BOUND").arg(key, fromEnd ? "<" : ">") : QString();
        statement = std::make_unique<Statement>(m_database, m_transaction,
                                                QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %1%4 ROWS %5")
                                                    .arg(key, m_sql.table, where, fromEnd ? " DESC" : "")
                                                    .arg(count));
    }
    // The chunk size is part of the statement text, which is why setKeyChunk drops these
    // statements.
    return statement->fetchIntegers(bound ? std::vector<Value>{Value::integer(*bound)} : std::vector<Value>{});
}

// Keys that arrive take their place between the two ends; the current record stays current.
void Dataset::announce(Keyset::Growth growth)
{
    for (int i = 0; i < growth.count; ++i) {
        // Each arriving key is announced as its own row insertion, and the current index moves
        // with its record. For example, three keys arriving at row 10 while row 12 is current
        // leave row 15 current.
        const int row = growth.row + i;
        emit aboutToInsertRow(row);
        if (m_current >= row)
            ++m_current;
        emit rowInserted(row);
    }
}

void Dataset::readKeysForward()
{
    announce(m_keyset->readForward());
}

void Dataset::readKeysBackward()
{
    announce(m_keyset->readBackward());
}

void Dataset::readKeysBetweenEvents()
{
    // The timer stops itself once the dataset is closed or every key has been read.
    if (!isActive() || !keysPending()) {
        m_keyTimer.stop();
        return;
    }
    try {
        readKeysForward();
    } catch (const Error& error) {
        // Left to the next move or search that needs the keys, which reports the error.
        m_keyTimer.stop();
        qWarning("%s: %s", qPrintable(m_name), qPrintable(error.message()));
    }
}

void Dataset::readAllKeys()
{
    while (isActive() && keysPending())
        readKeysForward();
}

// Position of a key, reading keys from the start until it comes if it exists but has not.
int Dataset::rowOfKeyRead(qint64 key)
{
    int row = m_keyset->find(key);
    // Before any reading onward, a query checks that the key exists, so looking for a missing key
    // does not read the whole list.
    if (row >= 0 || !keysPending() || !keyExists(key))
        return row;
    while (row < 0 && keysPending()) {
        readKeysForward();
        row = m_keyset->find(key);
    }
    return row;
}

// A move that crosses from one end to the other counts from the end it starts at: the keys
// between are read first, so that the rows passed over are the true ones.
int Dataset::acrossTheGap(int row)
{
    if (!keysPending())
        return row;
    // When moving from the tail back into the head, the distance back from the current row is
    // kept. Keys are read backwards, which pushes the current row further down, until the target
    // falls outside the head; the result is then worked out again from the current row.
    if (m_current >= m_keyset->headSize() && row < m_keyset->headSize()) {
        const int back = m_current - row;
        while (keysPending() && m_current - back < m_keyset->headSize())
            readKeysBackward();
        return m_current - back;
    }
    // When moving from the head into the tail, keys are read forward until the target row no
    // longer lies past the head.
    if (m_current < m_keyset->headSize())
        while (keysPending() && row >= m_keyset->headSize())
            readKeysForward();
    return row;
}

Row Dataset::widened(const Row& narrow) const
{
    Row row(m_columns.size());
    // m_pageColumns gives each narrow column its place in the full row, and blob columns stay
    // null.
    for (size_t i = 0; i < narrow.size(); ++i)
        row[size_t(m_pageColumns[i])] = narrow[i];
    return row;
}

std::vector<Row> Dataset::readPage(const std::vector<qint64>& keys)
{
    if (keys.empty())
        return {};
    // The page statement is prepared once with exactly pageSize placeholders, so every page reuses
    // it.
    if (!m_pageStatement) {
        QStringList placeholders;
        for (int i = 0; i < m_keyset->pageSize(); ++i)
            placeholders << QStringLiteral(":K%1").arg(i);
        m_pageStatement =
            std::make_unique<Statement>(m_database, m_transaction,
                                        QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (%4)")
                                            .arg(narrowColumns(), m_sql.table, m_columns.at(size_t(keyIndex())).name,
                                                 placeholders.join(QLatin1String(", "))));
        m_pageColumns.clear();
        for (const Column& c : m_pageStatement->columns())
            m_pageColumns.push_back(fieldIndex(c.name));
    }
    // A short page repeats its first key in the slots left over.
    std::vector<Value> values(size_t(m_keyset->pageSize()), Value::integer(keys.front()));
    for (size_t i = 0; i < keys.size(); ++i)
        values[i] = Value::integer(keys[i]);
    std::vector<Row> rows;
    for (const Row& narrow : m_pageStatement->fetchAll(values))
        rows.push_back(widened(narrow));
    return rows;
}

// Every row without its text blobs, in key order: what a filter looks through.
std::vector<Row> Dataset::readNarrowRows()
{
    const QString key = m_columns.at(size_t(keyIndex())).name;
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(narrowColumns(), m_sql.table);
    if (m_singleKey)
        sql += QStringLiteral(" WHERE %1 = :KEY").arg(key);
    Statement all(m_database, m_transaction, sql + QStringLiteral(" ORDER BY %1").arg(key));
    // Both narrow selects list the same columns, so one mapping serves both of them.
    if (m_pageColumns.empty())
        for (const Column& c : all.columns())
            m_pageColumns.push_back(fieldIndex(c.name));
    std::vector<Row> rows;
    for (const Row& narrow : all.fetchAll(m_singleKey ? std::vector<Value>{*m_singleKey} : std::vector<Value>{}))
        rows.push_back(widened(narrow));
    return rows;
}

// Reads the text blobs of a row read without them. Nothing is shown as changed: the row
// only becomes whole.
void Dataset::complete(Record* record) const
{
    if (record->complete)
        return;
    // Reading a value is const for callers, but completing a record prepares statements and fills
    // the record, hence the const_cast.
    auto* self = const_cast<Dataset*>(this);
    Statement& refresh = self->statement(StatementKind::Refresh);
    auto rows = refresh.fetchAll(self->parameters(refresh, StatementKind::Refresh, record));
    // The record is marked complete even when its row is gone, so the refresh is not run for it
    // again.
    record->complete = true;
    if (rows.empty())
        return;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (!m_columns[i].isTextBlob())
            continue;
        record->values[i] = rows.front()[i];
        record->original[i] = rows.front()[i];
    }
}

void Dataset::setCurrent(int row)
{
    // Asking for the row that is already current sends no signal and leaves details alone.
    if (row == m_current)
        return;
    m_current = row;
    emit currentChanged(m_current);
    notifyDetails();
}

void Dataset::first()
{
    requireActive();
    checkBrowseMode();
    m_eof = m_bof = isEmpty();
    setCurrent(isEmpty() ? -1 : 0);
}

void Dataset::last()
{
    requireActive();
    checkBrowseMode();
    m_bof = isEmpty();
    // last() sets eof even on a non-empty dataset; rowCount() - 1 gives -1 when it is empty.
    m_eof = true;
    setCurrent(rowCount() - 1);
}

void Dataset::next()
{
    requireActive();
    checkBrowseMode();
    m_bof = false;
    // At the last row of the head with keys still pending, the next keys are read first, so the
    // next row is the true one.
    if (keysPending() && m_current + 1 == m_keyset->headSize())
        readKeysForward();
    // Past the end, the current row stays and only eof is set.
    if (m_current + 1 >= rowCount()) {
        m_eof = true;
        return;
    }
    m_eof = false;
    setCurrent(m_current + 1);
}

void Dataset::prior()
{
    requireActive();
    checkBrowseMode();
    m_eof = false;
    // At the first row of the tail with keys pending, the keys just before it are read first.
    if (keysPending() && m_current == m_keyset->headSize())
        readKeysBackward();
    if (m_current <= 0) {
        m_bof = true;
        return;
    }
    m_bof = false;
    setCurrent(m_current - 1);
}

void Dataset::moveTo(int row)
{
    requireActive();
    // A row beyond the known rows is still tried while keys are pending, since that row may exist.
    if (row < 0 || (row >= rowCount() && !keysPending()))
        return;
    checkBrowseMode();
    row = acrossTheGap(row);
    if (row >= rowCount())
        return;
    m_eof = m_bof = false;
    setCurrent(row);
}

bool Dataset::locate(const QString& fieldName, const Value& value)
{
    requireActive();
    const int index = fieldIndex(fieldName);
    if (index < 0)
        throw Error(QStringLiteral("%1: '%2' alanı yok.").arg(m_name, fieldName));
    checkBrowseMode();
    const int found = usesKeyset() ? locateInKeyset(index, value) : locateInMemory(index, value);
    if (found < 0)
        return false;
    m_eof = m_bof = false;
    setCurrent(found);
    return true;
}

int Dataset::locateInMemory(int field, const Value& value) const
{
    // Values are compared as text together with nullness, so the number 5 matches the string "5",
    // and a null matches only a null.
    const QString wanted = value.asString();
    const auto at = std::find_if(m_view.begin(), m_view.end(), [&](const Record* r) {
        const Value& v = r->values[size_t(field)];
        return v.isNull() == value.isNull() && v.asString() == wanted;
    });
    return at != m_view.end() ? int(at - m_view.begin()) : -1;
}

// The first row, in the dataset's order, whose field holds the value (a key is looked up
// in the list, any other field found by a query); -1 for none.
int Dataset::locateInKeyset(int field, const Value& value)
{
    // A key is looked up in the key list, with keys read in until it turns up.
    if (field == keyIndex())
        return value.isNull() ? -1 : rowOfKeyRead(value.asInteger());
    const QString key = m_columns.at(size_t(keyIndex())).name;
    const QString column = m_columns.at(size_t(field)).name;
    Statement query(m_database, m_transaction,
                    value.isNull()
                        ? QStringLiteral("SELECT %1 FROM %2 WHERE %3 IS NULL").arg(key, m_sql.table, column)
                        : QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :VALUE").arg(key, m_sql.table, column));
    int first = -1;
    // Several rows may hold the value; the smallest row position wins, and each key is read into
    // the list as needed.
    for (qint64 k : query.fetchIntegers(value.isNull() ? std::vector<Value>{} : std::vector<Value>{value}))
        if (const int row = rowOfKeyRead(k); row >= 0 && (first < 0 || row < first))
            first = row;
    return first;
}

// ---- fields

int Dataset::fieldIndex(const QString& name) const
{
    // Names are compared without regard to case; -1 means no such field.
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

Field Dataset::fieldByName(const QString& name)
{
    requireActive();
    const int index = fieldIndex(name);
    if (index < 0)
        throw Error(QStringLiteral("%1: '%2' alanı yok.").arg(m_name, name));
    return Field(*this, index);
}

const Value& Dataset::value(int row, int column) const
{
    Record* record = recordAt(row);
    // A text blob is read for its record the first time it is accessed.
    if (m_columns.at(size_t(column)).isTextBlob())
        complete(record);
    return record->values.at(size_t(column));
}

const Row& Dataset::rowValues(int row) const
{
    return recordAt(row)->values;
}

const Value& Dataset::currentValue(int column) const
{
    // With no current record, a shared null is returned, so the returned reference stays valid.
    static const Value null;
    Record* record = currentRecord();
    if (record && m_columns.at(size_t(column)).isTextBlob())
        complete(record);
    return record ? record->values.at(size_t(column)) : null;
}

Value Dataset::coerced(int column, const Value& value) const
{
    const Column& c = m_columns.at(size_t(column));
    if (value.isNull())
        return value;
    if (c.isText() || c.isTextBlob()) {
        const QString text = value.asString();
        // In text columns, empty text is stored as null.
        return text.isEmpty() ? Value() : Value(text);
    }
    // Blank text in a column that is not text becomes null, so "  " put into a date column gives
    // null.
    if (const auto* s = value.get<QString>(); s && s->trimmed().isEmpty())
        return {};
    // Exact numbers become a decimal at the column's scale.
    if (c.isExactNumber())
        return Value(value.asDecimal(c.scale));
    if (c.isFloat())
        return Value(value.asDecimal());
    if (c.isDate()) {
        if (const auto* t = value.get<QDateTime>())
            return Value(t->date());
        if (const auto* s = value.get<QString>()) {
            // Text must be in the dd.MM.yyyy form; any other text throws.
            const QDate d = QDate::fromString(s->trimmed(), QStringLiteral("dd.MM.yyyy"));
            if (!d.isValid())
                throw Error(QStringLiteral("'%1' geçerli bir tarih değil.").arg(*s));
            return Value(d);
        }
    }
    if (c.isTime()) {
        if (const auto* t = value.get<QDateTime>())
            return Value(t->time());
        if (const auto* s = value.get<QString>()) {
            QTime t = QTime::fromString(s->trimmed(), QStringLiteral("HH:mm:ss"));
            // Seconds are optional: HH:mm is tried after HH:mm:ss fails.
            if (!t.isValid())
                t = QTime::fromString(s->trimmed(), QStringLiteral("HH:mm"));
            if (!t.isValid())
                throw Error(QStringLiteral("'%1' geçerli bir saat değil.").arg(*s));
            return Value(t);
        }
    }
    if (c.isTimestamp()) {
        // A date put into a timestamp column gets midnight as its time.
        if (const auto* d = value.get<QDate>())
            return Value(QDateTime(*d, QTime(0, 0)));
    }
    if (c.isBoolean()) {
        if (const auto* s = value.get<QString>())
            return Value(s->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || *s == QLatin1String("1"));
    }
    // A value of any other type passes through unchanged.
    return value;
}

void Dataset::setCurrentValue(int column, const Value& value)
{
    requireActive();
    if (!isEditing())
        throw Error(QStringLiteral("%1 düzenleme kipinde değil.").arg(m_name));
    Value v = coerced(column, value);
    Record* record = currentRecord();
    Value& slot = record->values.at(size_t(column));
    // Setting the value a field already holds neither marks the record modified nor sends a
    // signal.
    if (slot == v)
        return;
    slot = std::move(v);
    m_modified = true;
    emit rowChanged(m_current);
}

// ---- editing

void Dataset::setState(DatasetState state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged(m_state);
}

// The declared default of each column, looked up once: new records come one after the
// other in an import.
const std::vector<std::optional<QString>>& Dataset::defaultSources()
{
    // The cache is reused while its size matches the column count; setSql clears it.
    if (m_defaultSources.size() == m_columns.size())
        return m_defaultSources;
    m_defaultSources.assign(m_columns.size(), std::nullopt);
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const Column& c = m_columns[i];
        // Expression columns have no table column behind them, and so no default.
        if (c.relation.isEmpty() || c.field.isEmpty())
            continue;
        const auto& defaults = m_database.columnDefaults(c.relation);
        if (const auto found = defaults.constFind(c.field); found != defaults.constEnd())
            m_defaultSources[i] = *found;
    }
    return m_defaultSources;
}

Row Dataset::newRecordValues()
{
    Row values(m_columns.size());
    const auto& sources = defaultSources();
    for (size_t i = 0; i < sources.size(); ++i)
        if (sources[i])
            values[i] = coerced(int(i), evaluateDefault(*sources[i], m_transaction));
    // The generator's next value goes into the key field; GEN_ID advances the generator even when
    // the record is later cancelled.
    if (!m_generator.isEmpty()) {
        if (!m_generatorStatement)
            m_generatorStatement = std::make_unique<Statement>(
                m_database, m_transaction, QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(m_generator));
        const auto generated = m_generatorStatement->fetchAll({});
        if (const int key = fieldIndex(m_keyField); key >= 0 && !generated.empty())
            values[size_t(key)] = coerced(key, generated.front().front());
    }
    return values;
}

void Dataset::startRecord(int position)
{
    requireActive();
    checkBrowseMode();
    Row values = newRecordValues();
    // insert() places the record at the current row, or at row 0 when no row is current.
    if (position < 0)
        position = m_current < 0 ? 0 : m_current;
    // At eof on a non-empty dataset the record goes after the last row; append() sets eof for
    // this.
    if (m_eof && !isEmpty())
        position = rowCount();
    // The new record's original row is all nulls, since nothing was read from the database.
    auto record = std::make_unique<Record>(Record{values, Row(values.size())});
    emit aboutToInsertRow(position);
    if (usesKeyset()) {
        m_keyset->insert(position, std::move(record));
    } else {
        // In memory, the record goes into m_records just before the record now at that view row,
        // or at the end, so a later rebuildView keeps its place.
        const Record* before = position < rowCount() ? m_view[size_t(position)] : nullptr;
        Record* raw = record.get();
        const auto at = before
            ? std::find_if(m_records.begin(), m_records.end(), [&](const auto& r) { return r.get() == before; })
            : m_records.end();
        m_records.insert(at, std::move(record));
        m_view.insert(m_view.begin() + position, raw);
    }
    // A new record counts as unmodified until a value is set; checkBrowseMode still posts it
    // because the state is Insert.
    m_modified = false;
    m_eof = m_bof = false;
    m_state = DatasetState::Insert;
    emit rowInserted(position);
    emit stateChanged(m_state);
    // The current index is set after rowInserted, so views know the row before it becomes current.
    m_current = position;
    emit currentChanged(m_current);
    notifyDetails();
}

void Dataset::insert()
{
    startRecord(-1);
}

void Dataset::append()
{
    requireActive();
    checkBrowseMode();
    m_eof = true;
    startRecord(rowCount());
}

void Dataset::edit()
{
    requireActive();
    if (isEditing())
        return;
    // edit() on an empty dataset starts a new record instead.
    if (isEmpty()) {
        insert();
        return;
    }
    // Blobs are read before editing, so the backup and the guarded update see the whole row.
    complete(currentRecord());
    m_editBackup = currentRecord()->values;
    m_modified = false;
    setState(DatasetState::Edit);
}

void Dataset::post()
{
    requireActive();
    if (!isEditing())
        return;
    Record* record = currentRecord();
    std::optional<Row> stored;
    if (m_state == DatasetState::Insert) {
        // With a keyset, the stored key is remembered so that refreshAfterTransaction can place
        // the new row.
        stored = storeInsert(record);
        if (m_keyset)
            m_storedKeys.insert(record->values.at(size_t(keyIndex())).asInteger());
    } else
        storeEdit(record);
    // original takes the stored values before the re-read, so a later guarded edit compares
    // against what was stored.
    record->original = record->values;
    m_modified = false;
    m_editBackup.clear();
    setState(DatasetState::Browse);
    // The row handed back by RETURNING is used when there is one; otherwise the refresh statement
    // reads the row again.
    if (stored)
        adopt(record, std::move(*stored));
    else
        reread(record);
    if (m_afterStore)
        m_afterStore();
}

// Writes the changed columns only where the row still holds what was read; an edit
// without changes writes nothing but still finds out whether the row is gone.
void Dataset::storeEdit(Record* record)
{
    const QStringList changed = tableColumns(record);
    // Zero rows affected means the row changed or vanished since it was read; changedElsewhere
    // reads it again and throws.
    if (store(StatementKind::Update, guardedStatement(guardedUpdate(m_sql.table, changed)), record) == 0)
        changedElsewhere(record);
}

std::optional<Row> Dataset::storedRow(const Record* record)
{
    Statement& refresh = statement(StatementKind::Refresh);
    auto rows = refresh.fetchAll(parameters(refresh, StatementKind::Refresh, record));
    if (rows.empty())
        return std::nullopt;
    return std::move(rows.front());
}

// The row as stored now replaces what was read. A row gone leaves the dataset; an edit
// stays open with the user's changes laid over the fresh row, so that nothing typed is
// lost and the next post stores it knowingly.
void Dataset::changedElsewhere(Record* record)
{
    std::optional<Row> stored = storedRow(record);
    if (!stored) {
        eraseRecord(record);
        throw Error(changedElsewhereMessage());
    }
    Row values = *stored;
    if (m_state == DatasetState::Edit) {
        // For example: read A=1, B=2; the user sets B=3; the row is now stored as A=5, B=2. The
        // record then shows A=5, B=3, the backup holds A=5, B=2, and modified is true.
        for (size_t i = 0; i < values.size(); ++i)
            if (!(record->values[i] == record->original[i]))
                values[i] = record->values[i];
        // From here, cancel returns to the row as it is stored now.
        m_editBackup = *stored;
        m_modified = values != *stored;
    }
    record->original = std::move(*stored);
    record->values = std::move(values);
    emit rowChanged(m_current);
    // This always throws, so the caller's store is reported as failed.
    throw Error(changedElsewhereMessage());
}

// Takes a record out of the dataset, out of any edit first, so that a listener that moves
// the current record cannot store the record being dropped; a neighbour becomes current.
void Dataset::eraseRecord(Record* record)
{
    const int row = rowOf(record);
    const bool wasEditing = isEditing();
    m_state = DatasetState::Browse;
    m_modified = false;
    m_editBackup.clear();
    emit aboutToRemoveRow(row);
    // Taken before the erase, since erasing changes headSize.
    const bool fromStart = usesKeyset() && row < m_keyset->headSize();
    if (usesKeyset()) {
        m_keyset->erase(row);
    } else {
        m_view.erase(m_view.begin() + row);
        std::erase_if(m_records, [&](const auto& r) { return r.get() == record; });
    }
    emit rowRemoved(row);
    // Setting -1 first makes setCurrent below send its signals even when the new index equals the
    // old one.
    m_current = -1;
    // The neighbour that follows may still be among the keys not read.
    if (keysPending() && ((fromStart && row == m_keyset->headSize()) || m_keyset->headSize() == rowCount()))
        readKeysForward();
    if (wasEditing)
        emit stateChanged(m_state);
    m_eof = m_bof = isEmpty();
    // The row that moved into the erased place becomes current, or the last row if the erased row
    // was last; -1 when the dataset is empty.
    setCurrent(qMin(row, rowCount() - 1));
}

void Dataset::cancel()
{
    if (!isEditing())
        return;
    // Cancelling an insert removes the new record altogether.
    if (m_state == DatasetState::Insert) {
        eraseRecord(currentRecord());
        return;
    }
    // The values shown before the edit come back, blobs included.
    currentRecord()->values = m_editBackup;
    m_editBackup.clear();
    m_modified = false;
    setState(DatasetState::Browse);
    emit rowChanged(m_current);
}

void Dataset::remove()
{
    requireActive();
    // Deleting a new record that was never stored only discards it.
    if (m_state == DatasetState::Insert) {
        cancel();
        return;
    }
    // An open edit is discarded, not posted, before the delete.
    cancel();
    requireCurrent();
    Record* record = currentRecord();
    complete(record);
    // The delete is guarded on every table column but the key, as last read; complete() above
    // supplies the blob values for that guard.
    Statement& remove = guardedStatement(guardedDelete(m_sql.table, tableColumns(nullptr)));
    if (store(StatementKind::Remove, remove, record) == 0)
        changedElsewhere(record);
    // The deleted key is remembered, so refreshAfterTransaction can tell that the key is gone.
    if (m_keyset)
        m_storedKeys.insert(record->values.at(size_t(keyIndex())).asInteger());
    eraseRecord(record);
    if (m_afterStore)
        m_afterStore();
}

void Dataset::checkBrowseMode()
{
    if (!isEditing())
        return;
    // Modified edits and any new record are posted; an edit with no changes is cancelled.
    if (m_modified || m_state == DatasetState::Insert)
        post();
    else
        cancel();
}

void Dataset::applyPending()
{
    if (isActive() && isEditing())
        post();
}

void Dataset::reread(Record* record)
{
    // With no refresh defined, the record keeps the values it stored.
    if (m_sql.refresh.trimmed().isEmpty())
        return;
    Statement& refresh = statement(StatementKind::Refresh);
    auto rows = refresh.fetchAll(parameters(refresh, StatementKind::Refresh, record));
    if (!rows.empty())
        adopt(record, std::move(rows.front()));
}

// The row as stored becomes what the record shows and what it was read as.
void Dataset::adopt(Record* record, Row stored)
{
    record->values = stored;
    record->original = std::move(stored);
    record->complete = true;
    // rowOf gives -1 for a record that is not visible, and then no signal is sent.
    if (const int row = rowOf(record); row >= 0)
        emit rowChanged(row);
}

void Dataset::refresh()
{
    requireActive();
    // An unchanged edit is dropped and a changed one stored before the current row is read again.
    if (m_state == DatasetState::Edit && !m_modified)
        cancel();
    else if (isEditing())
        post();
    if (Record* record = currentRecord())
        reread(record);
}

void Dataset::fullRefresh()
{
    requireActive();
    checkBrowseMode();
    const int key = fieldIndex(m_keyField.isEmpty() ? QStringLiteral("ID") : m_keyField);
    const Value current = key >= 0 ? currentValue(key) : Value();
    {
        // The details follow only once the same record is current again.
        m_holdDetails = true;
        const auto release = qScopeGuard([this] { m_holdDetails = false; });
        // Closing and opening rebuilds everything; locate then makes the previous record current
        // again if it still exists.
        close();
        openRows();
        if (!current.isNull())
            locate(m_columns[size_t(key)].name, current);
    }
    // Afterwards each detail either refreshes in place or opens again for a new master key.
    for (Dataset* detail : std::vector<Dataset*>(m_details))
        detail->masterRefreshed();
}

bool Dataset::keyExists(qint64 key)
{
    const QString name = m_columns.at(size_t(keyIndex())).name;
    Statement query(m_database, m_transaction,
                    QStringLiteral("SELECT %1 FROM %2 WHERE %1 = :KEY").arg(name, m_sql.table));
    return !query.fetchIntegers({Value::integer(key)}).empty();
}

void Dataset::refreshAfterTransaction()
{
    requireActive();
    // Rows held in memory are simply read again in full.
    if (!usesKeyset()) {
        fullRefresh();
        return;
    }
    checkBrowseMode();
    const int was = m_current;
    const Value current = currentKey();
    std::vector<std::pair<qint64, bool>> stored;
    // Each key this dataset stored or deleted is checked against the table, giving whether it
    // should be present now.
    for (qint64 key : m_storedKeys)
        stored.emplace_back(key, keyExists(key));
    {
        // The details follow only once the same record is current again.
        m_holdDetails = true;
        const auto release = qScopeGuard([this] { m_holdDetails = false; });
        emit aboutToReset();
        // The rows this dataset added or deleted take the place a full re-read would give them.
        m_keyset->restore(stored);
        m_storedKeys.clear();
        // As after an erase, when the head reaches the end of the known rows while keys remain,
        // the next keys are read.
        if (keysPending() && m_keyset->headSize() == rowCount())
            m_keyset->readForward();
        const int row = rowOfKey(current);
        // The same record stays current if its key is still listed; otherwise the same index stays
        // current, clamped to the rows left.
        m_current = row >= 0 ? row : (isEmpty() ? -1 : std::clamp(was, 0, rowCount() - 1));
        m_eof = m_bof = isEmpty();
        emit wasReset();
        emit currentChanged(m_current);
    }
    for (Dataset* detail : std::vector<Dataset*>(m_details))
        detail->masterRefreshed();
}

// A detail still under the same master record is read again and keeps its current row.
void Dataset::masterRefreshed()
{
    // Under the same master key the detail is read again in place; under a different key,
    // masterChanged opens it again.
    if (isActive() && masterKey() == m_openedForMaster)
        fullRefresh();
    else
        masterChanged();
}

// ---- master and detail

std::vector<Value> Dataset::masterKey() const
{
    std::vector<Value> key;
    if (!m_master)
        return key;
    // Only the select parameters the master can supply make up the key; a select with :ID that the
    // master provides gives a key of one value.
    for (const QString& name : m_selectParameters)
        if (const auto v = masterValue(name))
            key.push_back(*v);
    return key;
}

void Dataset::masterChanged()
{
    // The dataset is opened again only when the key differs from the one it was opened for, so
    // returning to the same master record reads nothing; a closed dataset stays closed.
    if (!isActive() || masterKey() == m_openedForMaster)
        return;
    close();
    open();
}

void Dataset::notifyDetails()
{
    // During full refreshes the details are held back, so they do not open again for the passing
    // current row; masterRefreshed tells them afterwards.
    if (m_holdDetails)
        return;
    for (Dataset* detail : std::vector<Dataset*>(m_details))
        detail->masterChanged();
}

} // namespace fb
