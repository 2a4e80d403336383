/*
 * Keeps the keys of a result as two sides that are read toward each other: the head from the start
 * and the tail from the end, one chunk at a time, through the key reader given a bound and a
 * direction. When a read runs short or reaches a key the other side already holds, the sides are
 * joined and the set is complete. Records are read a page of rows at a time through the page
 * reader and cached by key. Only the last eight pages are kept, together with the row the caller
 * protects and the two most recently handed-out records. find searches binary while the head is
 * known to be sorted, and otherwise uses a lazily rebuilt map.
 */
#include "data/fb/keyset.h"

#include <algorithm>
#include <unordered_set>

namespace fb {

namespace {

// Enough for the rows a grid shows, a page either side and the record being visited.
constexpr size_t keptPages = 8;

} // namespace

// Page size and chunk are raised to at least 1, so row / m_pageSize never divides by zero and
// every read asks for at least one key.
Keyset::Keyset(int pageSize, int keyChunk, int keyColumn, int columnCount, PageReader pages, KeyReader keys)
    : m_pageSize(std::max(pageSize, 1))
    , m_keyChunk(std::max(keyChunk, 1))
    , m_keyColumn(keyColumn)
    , m_columnCount(columnCount)
    , m_reader(std::move(pages))
    , m_keyReader(std::move(keys))
{
}

void Keyset::start()
{
    reset(m_keyReader(std::nullopt, false, m_keyChunk));
    // A first chunk shorter than asked means the whole result is already read.
    m_complete = size() < m_keyChunk;
    if (!m_head.empty())
        m_headBound = m_head.back();
    if (!m_complete)
        grow(m_keyReader(std::nullopt, true, m_keyChunk), true);
}

void Keyset::reset(std::vector<qint64> keys)
{
    m_head = std::move(keys);
    m_tail.clear();
    m_headBound.reset();
    m_tailBound.reset();
    m_complete = true;
    m_sorted = std::is_sorted(m_head.begin(), m_head.end());
    m_positionsValid = false;
    forgetRows();
}

void Keyset::forgetRows()
{
    m_rows.clear();
    m_pages.clear();
    // Clearing the last handed keys stops dropOldPages from protecting records that no longer
    // exist.
    m_lastHanded = {};
}

Keyset::Growth Keyset::readForward()
{
    // Once complete, the reader is not called again: nothing is added, and the row reported is the
    // end.
    if (m_complete)
        return {size(), 0};
    return grow(m_keyReader(m_headBound, false, m_keyChunk), false);
}

Keyset::Growth Keyset::readBackward()
{
    if (m_complete)
        return {size(), 0};
    return grow(m_keyReader(m_tailBound, true, m_keyChunk), true);
}

// Puts keys read from one side in the gap; a key the other side already holds means the
// two have met.
Keyset::Growth Keyset::grow(const std::vector<qint64>& read, bool fromEnd)
{
    // The reported row is the head size before the read. New keys from either side appear there,
    // since tail keys follow the head.
    const Growth growth{headSize(), 0};
    const std::optional<qint64>& otherBound = fromEnd ? m_headBound : m_tailBound;
    // A short read means that direction has run out, so the sides meet: a chunk of 100 that
    // returns 40 joins them.
    bool met = int(read.size()) < m_keyChunk;
    std::vector<qint64> fresh;
    for (qint64 key : read) {
        // Reading stops at the first key the other side already covers. That key and everything
        // after it are dropped as duplicates.
        if (otherBound && (fromEnd ? key <= *otherBound : key >= *otherBound)) {
            met = true;
            break;
        }
        fresh.push_back(key);
    }
    if (!fresh.empty()) {
        if (fromEnd) {
            m_tailBound = fresh.back();
            // Keys read from the end arrive last row first; reversing them at the front keeps the
            // tail in row order. For example, 9, 8, 7 read into [10, 11] give [7, 8, 9, 10, 11],
            // and the tail bound becomes 7.
            m_tail.insert(m_tail.begin(), fresh.rbegin(), fresh.rend());
        } else {
            // The head stays known-sorted only if the new chunk starts after its last key.
            m_sorted = m_sorted && (m_head.empty() || m_head.back() < fresh.front());
            m_headBound = fresh.back();
            m_head.insert(m_head.end(), fresh.begin(), fresh.end());
            m_positionsValid = false;
        }
    }
    if (met)
        join();
    return {growth.row, int(fresh.size())};
}

void Keyset::join()
{
    m_sorted = m_sorted && std::is_sorted(m_tail.begin(), m_tail.end())
        && (m_head.empty() || m_tail.empty() || m_head.back() < m_tail.front());
    // The tail follows the head, and from then on every row index falls in the head.
    m_head.insert(m_head.end(), m_tail.begin(), m_tail.end());
    m_tail = {};
    m_complete = true;
    m_positionsValid = false;
}

qint64 Keyset::keyAt(int row) const
{
    // Head rows come first, then tail rows; an index beyond both throws from at().
    return row < headSize() ? m_head.at(size_t(row)) : m_tail.at(size_t(row - headSize()));
}

Record* Keyset::at(int row, int keepRow)
{
    const qint64 key = keyAt(row);
    if (!m_rows.contains(key)) {
        // A cache miss loads the whole page holding the row, then trims old pages while protecting
        // keepRow.
        readPage(row / m_pageSize);
        dropOldPages(keepRow);
    }
    return handOut(key);
}

Record* Keyset::handOut(qint64 key)
{
    // The two most recent keys are remembered, so dropOldPages leaves the records behind those two
    // returned pointers in place.
    m_lastHanded = {m_lastHanded[1], key};
    return m_rows.at(key).get();
}

void Keyset::readPage(int page)
{
    const int begin = page * m_pageSize;
    const int end = std::min(begin + m_pageSize, size());
    std::vector<qint64> wanted;
    // Only keys not already cached are asked for, so records inserted or already read are not
    // replaced.
    for (int row = begin; row < end; ++row)
        if (!m_rows.contains(keyAt(row)))
            wanted.push_back(keyAt(row));
    for (Row& row : m_reader(wanted)) {
        const qint64 key = row.at(size_t(m_keyColumn)).asInteger();
        // Braced initialisers run in order, so the first member copies the row before the second
        // moves it.
        m_rows[key] = std::make_unique<Record>(Record{row, std::move(row), false});
    }
    // A row deleted by someone else since the keys were read shows empty but for its key.
    for (qint64 key : wanted) {
        if (m_rows.contains(key))
            continue;
        // For example, with 5 columns and key column 0, a missing key 42 gives a row holding only
        // 42, and its flag is set.
        Row empty(static_cast<size_t>(m_columnCount));
        empty[size_t(m_keyColumn)] = Value::integer(key);
        m_rows[key] = std::make_unique<Record>(Record{empty, empty, true});
    }
    // The page remembers only the keys it read; those keys are what dropOldPages erases later.
    m_pages.push_back(std::move(wanted));
}

void Keyset::dropOldPages(int keepRow)
{
    // A keepRow outside the rows, such as -1, protects nothing.
    const bool keep = keepRow >= 0 && keepRow < size();
    const qint64 kept = keep ? keyAt(keepRow) : 0;
    // The oldest pages go first until eight remain. Their records are erased unless protected.
    while (m_pages.size() > keptPages) {
        for (qint64 key : m_pages.front())
            if ((!keep || key != kept) && m_lastHanded[0] != key && m_lastHanded[1] != key)
                m_rows.erase(key);
        m_pages.pop_front();
    }
}

int Keyset::find(qint64 key) const
{
    if (m_sorted) {
        // The binary search covers only the head; the tail is always searched one key at a time.
        const auto at = std::lower_bound(m_head.begin(), m_head.end(), key);
        if (at != m_head.end() && *at == key)
            return int(at - m_head.begin());
    } else {
        // The map is rebuilt only on the first search after a change has marked it invalid.
        if (!m_positionsValid) {
            m_positions.clear();
            m_positions.reserve(m_head.size());
            for (size_t i = 0; i < m_head.size(); ++i)
                m_positions.emplace(m_head[i], int(i));
            m_positionsValid = true;
        }
        if (const auto found = m_positions.find(key); found != m_positions.end())
            return found->second;
    }
    const auto inTail = std::find(m_tail.begin(), m_tail.end(), key);
    // A key on neither side gives -1.
    return inTail != m_tail.end() ? headSize() + int(inTail - m_tail.begin()) : -1;
}

// A record added at the edge between the sides goes with the row it is put before.
void Keyset::insert(int row, std::unique_ptr<Record> record)
{
    const qint64 key = record->values.at(size_t(m_keyColumn)).asInteger();
    m_rows[key] = std::move(record);
    // Once complete, every row belongs to the head. Before that, a row at the head size goes to
    // the front of the tail: with 5 head keys, row 5 becomes tail index 0.
    if (row < headSize() || m_complete) {
        m_head.insert(m_head.begin() + row, key);
        keyInserted(row);
    } else {
        m_tail.insert(m_tail.begin() + (row - headSize()), key);
    }
}

void Keyset::keyInserted(int row)
{
    const qint64 key = m_head[size_t(row)];
    const bool afterPrevious = row == 0 || m_head[size_t(row) - 1] < key;
    const bool beforeNext = row + 1 == headSize() || key < m_head[size_t(row) + 1];
    // The head stays known-sorted only if the new key sits strictly between its neighbours.
    m_sorted = m_sorted && afterPrevious && beforeNext;
    m_positionsValid = false;
}

void Keyset::erase(int row)
{
    const qint64 key = keyAt(row);
    if (row < headSize())
        m_head.erase(m_head.begin() + row);
    else
        m_tail.erase(m_tail.begin() + (row - headSize()));
    // Removing a key cannot unsort the head, so only the map is marked invalid.
    m_rows.erase(key);
    m_positionsValid = false;
}

bool Keyset::inHead(qint64 key) const
{
    // Before completion, a key belongs to the head if it is not past the head's last read key.
    return m_complete || (m_headBound && key <= *m_headBound);
}

void Keyset::restore(const std::vector<std::pair<qint64, bool>>& keys)
{
    std::unordered_set<qint64> taken;
    for (const auto& entry : keys)
        taken.insert(entry.first);
    // Every named key is removed first, so re-adding a key cannot duplicate it.
    std::erase_if(m_head, [&](qint64 key) { return taken.contains(key); });
    std::erase_if(m_tail, [&](qint64 key) { return taken.contains(key); });
    for (const auto& [key, exists] : keys) {
        // A key in the gap between the sides arrives with the keys still to be read.
        if (!exists || (!inHead(key) && !(m_tailBound && key >= *m_tailBound)))
            continue;
        std::vector<qint64>& side = inHead(key) ? m_head : m_tail;
        // Each key goes to its sorted place on its side.
        side.insert(std::lower_bound(side.begin(), side.end(), key), key);
    }
    m_sorted = std::is_sorted(m_head.begin(), m_head.end());
    m_positionsValid = false;
    // Every cached record is dropped, so rows are read again with their restored contents.
    forgetRows();
}

} // namespace fb
