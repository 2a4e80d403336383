#include "printing/character_grid.h"

#include <algorithm>
#include <cmath>

namespace report {

namespace {

constexpr double tolerance = 0.01;

int nearestCell(double mm, double cell)
{
    return int(std::lround(mm / cell));
}

// Breaks at spaces where it can, inside a word only when it must.
QStringList wrapped(const QString& paragraph, int width)
{
    QStringList lines;
    QString rest = paragraph;
    while (rest.size() > width) {
        qsizetype cut = rest.lastIndexOf(u' ', width);
        if (cut <= 0)
            cut = width;
        lines << rest.left(cut).trimmed();
        rest = rest.mid(cut).trimmed();
    }
    lines << rest;
    return lines;
}

// A number is never broken: it spills over the blank beside it instead. Any other text
// wraps at its cells, even one that does not wrap on paper, rather than lose characters.
// Lines come trimmed, so the blanks of alignment never wipe out a neighbour's text.
QStringList gridLines(const TextItem& item, int width)
{
    if (item.soleValue && item.soleValue->asNumber())
        return {item.text.trimmed()};
    QString text = item.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines;
    for (const QString& paragraph : text.split(u'\n'))
        lines << wrapped(paragraph.trimmed(), width);
    return lines;
}

int alignedOffset(HAlign align, int width, qsizetype length)
{
    const int room = width - int(length);
    switch (align) {
    case HAlign::Left: return 0;
    case HAlign::Center: return std::max(0, room / 2);
    case HAlign::Right: return room;
    }
    return 0;
}

int verticalOffset(VAlign align, int room)
{
    switch (align) {
    case VAlign::Top: return 0;
    case VAlign::Center: return room / 2;
    case VAlign::Bottom: return room;
    }
    return 0;
}

} // namespace

CharacterGrid::CharacterGrid(QSizeF pageSize, double charactersPerInch)
    : m_columnWidth(mmPerInch / charactersPerInch)
    , m_rowCount(nearestCell(pageSize.height(), rowHeight))
{
}

// Neighbouring items share an edge: rounding both edges the same way keeps them apart,
// and the padding keeps a blank between a label and the value next to it.
void CharacterGrid::place(const TextItem& item)
{
    Block block;
    block.firstColumn = int(std::ceil((item.rect.left() + TextItem::paddingX) / m_columnWidth - tolerance));
    const int endColumn = int(std::floor((item.rect.right() - TextItem::paddingX) / m_columnWidth + tolerance));
    block.width = std::max(1, endColumn - block.firstColumn);
    block.firstRow = std::max(0, nearestCell(item.rect.top(), rowHeight));
    block.endRow = block.firstRow + std::max(1, nearestCell(item.rect.bottom(), rowHeight) - block.firstRow);
    block.hAlign = item.hAlign;
    block.vAlign = item.vAlign;
    block.lines = gridLines(item, block.width);
    m_blocks.push_back(std::move(block));
}

// Taken block by block in the order their rectangles end, so that rows added inside a
// taller block first give it room of its own.
CharacterGrid::Growth CharacterGrid::growth() const
{
    std::vector<const Block*> byEnd;
    for (const Block& block : m_blocks)
        byEnd.push_back(&block);
    std::stable_sort(byEnd.begin(), byEnd.end(), [](const Block* a, const Block* b) { return a->endRow < b->endRow; });
    Growth added;
    for (const Block* block : byEnd) {
        const int room = grownRow(added, block->endRow) - grownRow(added, block->firstRow);
        if (block->lines.size() > room)
            added[block->endRow] += int(block->lines.size()) - room;
    }
    return added;
}

int CharacterGrid::grownRow(const Growth& growth, int row)
{
    int grown = row;
    for (auto it = growth.begin(); it != growth.end() && it->first <= row; ++it)
        grown += it->second;
    return grown;
}

void CharacterGrid::write(QStringList& rows, int row, int column, const QString& text)
{
    while (rows.size() <= row)
        rows << QString();
    QString& target = rows[row];
    const int at = std::max(0, column);
    if (target.size() < at + text.size())
        target = target.leftJustified(at + text.size(), u' ');
    target.replace(at, text.size(), text);
}

QStringList CharacterGrid::rows() const
{
    const Growth added = growth();
    QStringList result(std::max(0, grownRow(added, m_rowCount)));
    for (const Block& block : m_blocks) {
        const int top = grownRow(added, block.firstRow);
        const int room = grownRow(added, block.endRow) - top;
        int row = top + verticalOffset(block.vAlign, room - int(block.lines.size()));
        for (const QString& line : block.lines)
            write(result, row++, block.firstColumn + alignedOffset(block.hAlign, block.width, line.size()), line);
    }
    for (QString& row : result) {
        while (row.endsWith(u' '))
            row.chop(1);
    }
    return result;
}

} // namespace report
