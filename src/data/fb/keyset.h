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
//
// The keys themselves arrive lazily: a chunk from the start and a chunk from the end when
// opened, the rest a chunk at a time from either side. Until the two sides meet, rows before
// headSize() are counted from the start and the others from the end; the keys read later are
// inserted at headSize(), between the two.
class Keyset {
public:
    // Reads the rows of the given keys, in any order; a key without a row is left out.
    using PageReader = std::function<std::vector<Row>(const std::vector<qint64>& keys)>;
    // Reads up to `count` keys in order after `bound` or, from the end, in descending order
    // before it; without a bound from the very start or end.
    using KeyReader = std::function<std::vector<qint64>(std::optional<qint64> bound, bool fromEnd, int count)>;
    // Rows that came in at `row`.
    struct Growth {
        int row = 0;
        int count = 0;
    };

    Keyset(int pageSize, int keyChunk, int keyColumn, int columnCount, PageReader pages, KeyReader keys);

    [[nodiscard]] int pageSize() const { return m_pageSize; }
    // Reads the first chunk of keys from each end; rows read before are forgotten.
    void start();
    // Holds exactly these keys.
    void reset(std::vector<qint64> keys);
    [[nodiscard]] bool isComplete() const { return m_complete; }
    [[nodiscard]] int headSize() const { return int(m_head.size()); }
    Growth readForward();
    Growth readBackward();
    [[nodiscard]] int size() const { return int(m_head.size() + m_tail.size()); }
    [[nodiscard]] qint64 keyAt(int row) const;
    // The record at `row`, its page read if need be; the row `keepRow` is never dropped.
    Record* at(int row, int keepRow);
    // Position of a key among those read, or -1.
    [[nodiscard]] int find(qint64 key) const;
    void insert(int row, std::unique_ptr<Record> record);
    void erase(int row);
    // Takes out these keys and puts back, in key order, those that still exist; every row
    // read is forgotten so that rows shown are read afresh.
    void restore(const std::vector<std::pair<qint64, bool>>& keys);

private:
    [[nodiscard]] bool inHead(qint64 key) const;
    Growth grow(const std::vector<qint64>& read, bool fromEnd);
    void join();
    void forgetRows();
    void readPage(int page);
    void dropOldPages(int keepRow);
    Record* handOut(qint64 key);
    void keyInserted(int row);

    int m_pageSize;
    int m_keyChunk;
    int m_keyColumn;
    int m_columnCount;
    PageReader m_reader;
    KeyReader m_keyReader;
    std::vector<qint64> m_head;        // keys from the start, with the records added among them
    std::vector<qint64> m_tail;        // keys from the end, in order, until the sides meet
    std::optional<qint64> m_headBound; // the last key read from the start
    std::optional<qint64> m_tailBound; // the first key read from the end
    bool m_complete = true;
    std::unordered_map<qint64, std::unique_ptr<Record>> m_rows;
    std::deque<std::vector<qint64>> m_pages; // keys read by each page, oldest first
    // The last rows handed out stay valid while the next one is read: callers compare two rows.
    std::array<std::optional<qint64>, 2> m_lastHanded;
    bool m_sorted = true;                                // the head is in key order
    mutable std::unordered_map<qint64, int> m_positions; // built on demand while unsorted
    mutable bool m_positionsValid = false;
};

} // namespace fb
