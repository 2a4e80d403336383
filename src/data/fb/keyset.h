#pragma once

#include "data/fb/statement.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace fb {

// One row of a dataset: as shown and edited, and as last read (the source of OLD_ parameters).
struct Record {
    Row values;
    Row original;
    bool complete = true; // false while the wide columns (text blobs) are still unread
};

// The rows of a large table held as their keys in order. A row is read with its page when
// first asked for, and only the last few pages are kept, so memory does not grow with the
// table. Records added here (new rows) stay until they are erased or the keyset is reset.
class Keyset {
public:
    // Reads the rows of the given keys, in any order; a key without a row is left out.
    using PageReader = std::function<std::vector<Row>(const std::vector<qint64>& keys)>;

    Keyset(int pageSize, int keyColumn, int columnCount, PageReader reader);

    [[nodiscard]] int pageSize() const { return m_pageSize; }
    void reset(std::vector<qint64> keys);
    [[nodiscard]] int size() const { return int(m_keys.size()); }
    [[nodiscard]] qint64 keyAt(int row) const { return m_keys.at(size_t(row)); }
    [[nodiscard]] const std::vector<qint64>& keys() const { return m_keys; }
    // The record at `row`, its page read if need be; the row `keepRow` is never dropped.
    Record* at(int row, int keepRow);
    // Position of a key, or -1.
    [[nodiscard]] int find(qint64 key) const;
    void insert(int row, std::unique_ptr<Record> record);
    void erase(int row);

private:
    void readPage(int page);
    void dropOldPages(int keepRow);
    Record* handOut(qint64 key);
    void keyInserted(int row);

    int m_pageSize;
    int m_keyColumn;
    int m_columnCount;
    PageReader m_reader;
    std::vector<qint64> m_keys;
    std::unordered_map<qint64, std::unique_ptr<Record>> m_rows;
    std::deque<std::vector<qint64>> m_pages; // keys read by each page, oldest first
    // The last rows handed out stay valid while the next one is read: callers compare two rows.
    std::array<std::optional<qint64>, 2> m_lastHanded;
    bool m_sorted = true;
    mutable std::unordered_map<qint64, int> m_positions; // built on demand while unsorted
    mutable bool m_positionsValid = false;
};

} // namespace fb
