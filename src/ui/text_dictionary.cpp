/*
 * Interns texts: each new text is appended to one buffer and its end offset to m_ends, and an
 * open-addressing table with linear probing and a power-of-two size maps texts to code + 1. add()
 * probes for the text and returns the existing code or appends a new one, growing the table once
 * it is more than half full. After releaseLookup() frees the table, the next add() rebuilds it
 * from every stored text.
 */
#include "ui/text_dictionary.h"

#include <QHashFunctions>

namespace ui {

TextDictionary::TextDictionary()
{
    clear();
}

void TextDictionary::clear()
{
    m_texts = QString();
    // A single leading 0 makes size() zero and makes text i start at m_ends[i].
    m_ends.assign(1, 0);
    m_slots.assign(64, 0);
}

QStringView TextDictionary::text(quint32 code) const
{
    return QStringView(m_texts).mid(m_ends[code], m_ends[code + 1] - m_ends[code]);
}

size_t TextDictionary::slotOf(QStringView text, size_t hash) const
{
    const size_t mask = m_slots.size() - 1;
    // The mask works only because the slot count is a power of two; the loop ends because the
    // table is kept at most half full, so a free slot always exists.
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const quint32 entry = m_slots[slot];
        // Entries store code + 1, so 0 can mark a free slot and entry - 1 is the code.
        if (entry == 0 || this->text(entry - 1) == text)
            return slot;
    }
}

quint32 TextDictionary::add(QStringView text)
{
    if (m_slots.empty())
        grow(); // the lookup was released: rebuild it
    const size_t hash = qHash(text);
    size_t slot = slotOf(text, hash);
    if (m_slots[slot] != 0)
        return m_slots[slot] - 1;
    const quint32 code = size();
    m_texts.append(text);
    m_ends.push_back(quint32(m_texts.size()));
    m_slots[slot] = code + 1;
    // Example: with 64 slots, the 33rd text gives 66 > 64, so the table grows.
    if (2 * size_t(size()) > m_slots.size())
        grow();
    return code;
}

void TextDictionary::grow()
{
    size_t capacity = 64;
    // Example: 33 texts need at least 132 slots, so 64 doubles to 128 and then 256, leaving the
    // table about an eighth full.
    while (capacity < 4 * size_t(size()))
        capacity *= 2;
    m_slots.assign(capacity, 0);
    const size_t mask = m_slots.size() - 1;
    for (quint32 code = 0; code < size(); ++code) {
        size_t slot = qHash(text(code)) & mask;
        while (m_slots[slot] != 0)
            slot = (slot + 1) & mask;
        m_slots[slot] = code + 1;
    }
}

void TextDictionary::releaseLookup()
{
    m_slots = std::vector<quint32>();
    m_texts.squeeze();
    m_ends.shrink_to_fit();
}

} // namespace ui
