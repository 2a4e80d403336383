#pragma once

#include <QString>

#include <vector>

namespace ui {

// Distinct texts, each given a number (its code) in the order first seen and kept
// end to end in one buffer: a column of a million rows with ten thousand names holds
// ten thousand texts. Looking a text up needs a table that releaseLookup() frees
// once no more texts come.
class TextDictionary {
public:
    TextDictionary();

    // The code of `text`, added when new.
    quint32 add(QStringView text);
    [[nodiscard]] QStringView text(quint32 code) const;
    [[nodiscard]] quint32 size() const { return quint32(m_ends.size() - 1); }
    void releaseLookup();
    void clear();

private:
    [[nodiscard]] size_t slotOf(QStringView text, size_t hash) const;
    void grow();

    QString m_texts;
    std::vector<quint32> m_ends;  // text i is [m_ends[i], m_ends[i + 1])
    std::vector<quint32> m_slots; // code + 1, 0 for a free slot
};

} // namespace ui
