/*
 * Fills a ColumnIndex from a table by keyset paging and keeps an IndexListModel in step with it.
 * start reads the first page inside the model's reload. When that page is full, start schedules
 * loadNextPage through zero-delay timers, and each page asks for keys above the last one read. A
 * short or failed page ends the load through finish. placeAhead reads one record by its key ahead
 * of its page and hands it to the model with its place.
 */
#include "ui/index_loader.h"

#include "data/fb/statement.h"
#include "ui/column_index.h"
#include "ui/error_guard.h"
#include "ui/index_list_model.h"

#include <QTimer>
#include <QWidget>

namespace ui {

namespace {

// The first page fills a window's rows at once; later pages are large enough to load
// a million rows in few steps and small enough that typing never waits long for one.
constexpr int kFirstPageRows = 200;
constexpr int kPageRows = 5000;

QString keyFieldOf(const ColumnIndex& index)
{
    return index.gridColumns()[index.keyColumn()].field;
}

// The listed columns of up to `rows` rows in key order, of those `condition` lets through.
QString pageSql(const ColumnIndex& index, const QString& table, const QString& condition, int rows)
{
    QStringList fields;
    for (const GridColumn& column : index.gridColumns())
        fields << column.field;
    // The condition goes between the table and ORDER BY, so it may be empty; ROWS caps the count.
    return QStringLiteral("SELECT %1 FROM %2 %3 ORDER BY %4 ROWS %5")
        .arg(fields.join(QStringLiteral(", ")), table, condition, keyFieldOf(index), QString::number(rows));
}

} // namespace

IndexLoader::IndexLoader(fb::Database& database, fb::Transaction& transaction, const QString& table, ColumnIndex& index,
                         IndexListModel& model, QObject* parent)
    : QObject(parent)
    , m_database(database)
    , m_transaction(transaction)
    , m_table(table)
    , m_index(index)
    , m_model(model)
{
    setPageRows(kFirstPageRows, kPageRows);
}

IndexLoader::~IndexLoader() = default;

void IndexLoader::setPageRows(int first, int later)
{
    m_firstPageRows = first;
    m_pageRows = later;
    // The page sizes are written into the SQL, so both statements are rebuilt whenever the sizes
    // change.
    m_firstPage = std::make_unique<fb::Statement>(m_database, m_transaction, pageSql(m_index, m_table, {}, first));
    m_nextPage = std::make_unique<fb::Statement>(
        m_database, m_transaction,
        pageSql(m_index, m_table, QStringLiteral("WHERE %1 > :LAST_KEY").arg(keyFieldOf(m_index)), later));
}

void IndexLoader::start()
{
    m_finished = false;
    // The model reset spans the emptying and refilling of the index, so views never read it
    // half-built.
    m_model.beginReload();
    m_index.reset(m_firstPage->columns());
    m_index.append(m_firstPage->fetchAll({}));
    m_model.endReload();
    // A page shorter than asked for means the table has no more rows. A page that ends exactly at
    // the last row leads to an empty next page.
    if (m_index.rowCount() < m_firstPageRows)
        finish();
    else
        QTimer::singleShot(0, this, &IndexLoader::loadNextPage);
}

void IndexLoader::placeAhead(qint64 key, std::optional<int> position)
{
    // There is nothing to place once all rows are loaded or the record is already in the index.
    if (m_finished || m_index.rowOfKey(key) >= 0 || !m_index.hasColumns())
        return;
    const QString keyField = keyFieldOf(m_index);
    fb::Statement record(m_database, m_transaction,
                         pageSql(m_index, m_table, QStringLiteral("WHERE %1 = :KEY").arg(keyField), 1));
    const std::vector<fb::Row> rows = record.fetchAll({fb::Value::integer(key)});
    if (rows.empty())
        return;
    if (!position) {
        // Quicker than reading every page before the record, though it still visits each row.
        fb::Statement before(m_database, m_transaction,
                             QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 < :KEY").arg(m_table, keyField));
        // The count of smaller keys is the record's zero-based place in key order: keys 3, 5 and 9
        // put key 9 at place 2.
        position = int(before.fetchIntegers({fb::Value::integer(key)}).front());
    }
    auto one = std::make_unique<ColumnIndex>(m_index.gridColumns(), keyField);
    one->reset(record.columns());
    one->append(rows);
    one->finish();
    m_model.awaitRecord(*position, std::move(one));
}

void IndexLoader::loadNextPage()
{
    if (m_finished)
        return;
    int read = 0;
    const bool ok = guarded(qobject_cast<QWidget*>(parent()), [&] {
        const int first = m_index.rowCount();
        // The next page starts after the key of the last row already in the index.
        m_index.append(m_nextPage->fetchAll({fb::Value::integer(m_index.key(first - 1))}));
        read = m_index.rowCount() - first;
        m_model.rowsAppended(first);
    });
    // A failed page also ends the load, so no timer keeps retrying it.
    if (!ok || read < m_pageRows)
        finish();
    else
        QTimer::singleShot(0, this, &IndexLoader::loadNextPage);
}

void IndexLoader::finish()
{
    m_index.finish();
    m_finished = true;
    emit finished();
}

} // namespace ui
