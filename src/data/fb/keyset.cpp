#include "data/fb/keyset.h"

#include <algorithm>

namespace fb {

namespace {

// Enough for the rows a grid shows, a page either side and the record being visited.
constexpr size_t keptPages = 8;

} // namespace

Keyset::Keyset(int pageSize, int keyColumn, int columnCount, PageReader reader)
    : m_pageSize(std::max(pageSize, 1))
    , m_keyColumn(keyColumn)
    , m_columnCount(columnCount)
    , m_reader(std::move(reader))
{
}

void Keyset::reset(std::vector<qint64> keys)
{
    m_keys = std::move(keys);
    m_rows.clear();
    m_pages.clear();
    m_sorted = std::is_sorted(m_keys.begin(), m_keys.end());
    m_positionsValid = false;
}

Record* Keyset::at(int row, int keepRow)
{
    const qint64 key = keyAt(row);
    if (!m_rows.contains(key)) {
        readPage(row / m_pageSize);
        dropOldPages(keepRow);
    }
    return handOut(key);
}

Record* Keyset::handOut(qint64 key)
{
    m_lastHanded = {m_lastHanded[1], key};
    return m_rows.at(key).get();
}

void Keyset::readPage(int page)
{
    const auto begin = m_keys.begin() + qsizetype(page) * m_pageSize;
    const auto end = m_keys.begin() + std::min(qsizetype(page + 1) * m_pageSize, qsizetype(m_keys.size()));
    std::vector<qint64> wanted;
    std::copy_if(begin, end, std::back_inserter(wanted), [&](qint64 key) { return !m_rows.contains(key); });
    for (Row& row : m_reader(wanted)) {
        const qint64 key = row.at(size_t(m_keyColumn)).asInteger();
        m_rows[key] = std::make_unique<Record>(Record{row, std::move(row), false});
    }
    // A row deleted by someone else since the keys were read shows empty but for its key.
    for (qint64 key : wanted) {
        if (m_rows.contains(key))
            continue;
        Row empty(static_cast<size_t>(m_columnCount));
        empty[size_t(m_keyColumn)] = Value::integer(key);
        m_rows[key] = std::make_unique<Record>(Record{empty, empty, true});
    }
    m_pages.push_back(std::move(wanted));
}

void Keyset::dropOldPages(int keepRow)
{
    const bool keep = keepRow >= 0 && keepRow < size();
    const qint64 kept = keep ? keyAt(keepRow) : 0;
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
        const auto at = std::lower_bound(m_keys.begin(), m_keys.end(), key);
        return at != m_keys.end() && *at == key ? int(at - m_keys.begin()) : -1;
    }
    if (!m_positionsValid) {
        m_positions.clear();
        m_positions.reserve(m_keys.size());
        for (size_t i = 0; i < m_keys.size(); ++i)
            m_positions.emplace(m_keys[i], int(i));
        m_positionsValid = true;
    }
    const auto found = m_positions.find(key);
    return found != m_positions.end() ? found->second : -1;
}

void Keyset::insert(int row, std::unique_ptr<Record> record)
{
    const qint64 key = record->values.at(size_t(m_keyColumn)).asInteger();
    m_rows[key] = std::move(record);
    m_keys.insert(m_keys.begin() + row, key);
    keyInserted(row);
}

void Keyset::keyInserted(int row)
{
    const qint64 key = m_keys[size_t(row)];
    const bool afterPrevious = row == 0 || m_keys[size_t(row) - 1] < key;
    const bool beforeNext = row + 1 == size() || key < m_keys[size_t(row) + 1];
    m_sorted = m_sorted && afterPrevious && beforeNext;
    m_positionsValid = false;
}

void Keyset::erase(int row)
{
    const qint64 key = keyAt(row);
    m_keys.erase(m_keys.begin() + row);
    m_rows.erase(key);
    m_positionsValid = false;
}

} // namespace fb
