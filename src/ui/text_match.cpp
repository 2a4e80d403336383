#include "ui/text_match.h"

#include <QLocale>

#include <array>
#include <memory>

namespace ui {

namespace {

// Grid filters run over every fetched row on each keystroke, so letters are folded
// through a table: each character's upper case by the Turkish locale, learnt on first
// sight. Characters whose upper case is longer than one (ß gives SS) send the whole
// text through the locale instead.
class FoldTable {
public:
    static constexpr char16_t kUnknown = 0;
    static constexpr char16_t kExpands = 0xFFFF;

    [[nodiscard]] char16_t fold(char16_t c)
    {
        if (c == 0)
            return 0;
        char16_t& slot = m_table[c];
        if (slot == kUnknown)
            slot = learn(c);
        return slot;
    }

private:
    [[nodiscard]] static char16_t learn(char16_t c)
    {
        if (QChar::isSurrogate(c))
            return kExpands;
        const QString upper = QLocale(QLocale::Turkish).toUpper(QString(QChar(c)));
        return upper.size() == 1 ? upper[0].unicode() : kExpands;
    }

    std::array<char16_t, 0x10000> m_table{};
};

FoldTable& foldTable()
{
    static const auto table = std::make_unique<FoldTable>();
    return *table;
}

// Folds `text` through the table into `out`; false when a character needs the locale.
bool foldSimply(QStringView text, QString& out)
{
    FoldTable& table = foldTable();
    out.resize(text.size());
    QChar* target = out.data();
    for (const QChar c : text) {
        const char16_t folded = table.fold(c.unicode());
        if (folded == FoldTable::kExpands)
            return false;
        *target++ = QChar(folded);
    }
    return true;
}

} // namespace

QString TextMatch::folded(QStringView text)
{
    QString out;
    if (foldSimply(text, out))
        return out;
    return QLocale(QLocale::Turkish).toUpper(text.toString());
}

TextMatch::TextMatch(const QString& needle)
    : m_needle(folded(needle))
{
}

bool TextMatch::foundIn(QStringView text) const
{
    if (m_needle.isEmpty())
        return true;
    FoldTable& table = foldTable();
    const qsizetype length = text.size();
    const qsizetype needleLength = m_needle.size();
    const QChar* haystack = text.constData();
    const QChar* needle = m_needle.constData();
    const char16_t first = needle[0].unicode();
    for (qsizetype start = 0; start + needleLength <= length; ++start) {
        const char16_t c = table.fold(haystack[start].unicode());
        if (c == FoldTable::kExpands)
            return folded(text).contains(m_needle);
        if (c != first)
            continue;
        qsizetype k = 1;
        while (k < needleLength) {
            const char16_t next = table.fold(haystack[start + k].unicode());
            if (next == FoldTable::kExpands)
                return folded(text).contains(m_needle);
            if (next != needle[k].unicode())
                break;
            ++k;
        }
        if (k == needleLength)
            return true;
    }
    // A character past the last start position may still expand and make room.
    for (qsizetype i = qMax<qsizetype>(0, length - needleLength + 1); i < length; ++i)
        if (table.fold(haystack[i].unicode()) == FoldTable::kExpands)
            return folded(text).contains(m_needle);
    return false;
}

bool TextMatch::equals(QStringView text) const
{
    return folded(text) == m_needle;
}

} // namespace ui
