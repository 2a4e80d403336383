#pragma once

#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

namespace fb {
class Database;
class Statement;
class Transaction;
}

namespace ui {

class ColumnIndex;
class IndexListModel;

// Fills a ColumnIndex from a table in pages by key, on the database's own transaction:
// the first page at once, so the list shows its first rows as it opens, the rest a page
// at a time between the events of the window, which stays responsive. Only the listed
// columns are read.
class IndexLoader : public QObject {
    Q_OBJECT
public:
    IndexLoader(fb::Database& database, fb::Transaction& transaction, const QString& table, ColumnIndex& index,
                IndexListModel& model, QObject* parent = nullptr);
    ~IndexLoader() override;

    // Rows read at once on start and in each later page; before start.
    void setPageRows(int first, int later);
    // Reads the first page now and the others later. Throws fb::Error.
    void start();
    [[nodiscard]] bool isFinished() const { return m_finished; }
    // For a record whose page has not come yet: lets the list show it at once at its place
    // among all rows, counted in the database unless given. Throws fb::Error.
    void placeAhead(qint64 key, std::optional<int> position = std::nullopt);

signals:
    void finished();

private:
    void loadNextPage();
    void finish();

    fb::Database& m_database;
    fb::Transaction& m_transaction;
    QString m_table;
    ColumnIndex& m_index;
    IndexListModel& m_model;
    std::unique_ptr<fb::Statement> m_firstPage;
    std::unique_ptr<fb::Statement> m_nextPage;
    int m_firstPageRows = 0;
    int m_pageRows = 0;
    bool m_finished = false;
};

} // namespace ui
