#include "printing/character_grid.h"

#include <algorithm>
#include <cmath>

namespace report {

namespace {

constexpr double mmPerInch = 25.4;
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

// A number is never broken or cut: it spills over the blank beside it instead.
QStringList gridLines(const TextItem& item, int width)
{
    if (item.soleValue && item.soleValue->asNumber())
        return {item.text};
    QString text = item.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines;
    for (const QString& paragraph : text.split(u'\n')) {
        if (item.wordWrap)
            lines << wrapped(paragraph, width);
        else
            lines << paragraph.left(width);
    }
    return lines;
}

int alignedOffset(HAlign align, int width, qsizetype length)
{
    const int room = width - int(length);
    switch (align) {
    case HAlign::Left:
        return 0;
    case HAlign::Center:
        return std::max(0, room / 2);
    case HAlign::Right:
        return room;
    }
    return 0;
}

} // namespace

CharacterGrid::CharacterGrid(QSizeF pageSize, double charactersPerInch)
    : m_columnWidth(mmPerInch / charactersPerInch)
{
    const int columns = nearestCell(pageSize.width(), m_columnWidth);
    const int rowCount = nearestCell(pageSize.height(), rowHeight);
    for (int i = 0; i < rowCount; ++i)
        m_rows << QString(columns, u' ');
}

// Neighbouring items share an edge: rounding both edges the same way keeps them apart,
// and the padding keeps a blank between a label and the value next to it.
void CharacterGrid::place(const TextItem& item)
{
    const int firstColumn = int(std::ceil((item.rect.left() + TextItem::paddingX) / m_columnWidth - tolerance));
    const int endColumn = int(std::floor((item.rect.right() - TextItem::paddingX) / m_columnWidth + tolerance));
    const int width = std::max(1, endColumn - firstColumn);
    const int firstRow = nearestCell(item.rect.top(), rowHeight);
    const int rowCount = std::max(1, nearestCell(item.rect.bottom(), rowHeight) - firstRow);
    const QStringList lines = gridLines(item, width).mid(0, rowCount);
    int row = firstRow;
    if (item.vAlign == VAlign::Center)
        row += (rowCount - int(lines.size())) / 2;
    else if (item.vAlign == VAlign::Bottom)
        row += rowCount - int(lines.size());
    for (const QString& text : lines) {
        const QString line = text.trimmed();
        write(row++, firstColumn + alignedOffset(item.hAlign, width, line.size()), line);
    }
}

// Lines come trimmed, so the blanks of alignment never wipe out a neighbour's text.
void CharacterGrid::write(int row, int column, const QString& text)
{
    if (row < 0 || row >= m_rows.size())
        return;
    QString& target = m_rows[row];
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype at = column + i;
        if (at >= 0 && at < target.size())
            target[at] = text[i];
    }
}

QStringList CharacterGrid::rows() const
{
    QStringList result;
    for (const QString& row : m_rows) {
        QString trimmed = row;
        while (trimmed.endsWith(u' '))
            trimmed.chop(1);
        result << trimmed;
    }
    return result;
}

} // namespace report
