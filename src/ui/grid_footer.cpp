/*
 * Paints a fixed-height footer aligned with a table view's columns, holding one text per logical
 * column in a map. Cell rectangles are worked out from the view's header and viewport on each
 * paint, and header resizes or geometry changes trigger a repaint. A text too wide for its cell
 * first widens leftward over neighbours with no shown text, then shrinks its font in half-point
 * steps.
 */
#include "ui/grid_footer.h"

#include <QHeaderView>
#include <QPainter>
#include <QTableView>

namespace ui {

namespace {

constexpr int kPadding = 4;

} // namespace

GridFooter::GridFooter(QTableView& view, QWidget* parent)
    : QWidget(parent)
    , m_view(view)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QHeaderView* header = view.horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, qOverload<>(&QWidget::update));
    connect(header, &QHeaderView::geometriesChanged, this, qOverload<>(&QWidget::update));
}

void GridFooter::setText(int column, const QString& text)
{
    // Skips the repaint when the same text is already stored; the contains check tells an empty
    // stored text apart from a missing one.
    if (m_texts.value(column) == text && m_texts.contains(column))
        return;
    m_texts.insert(column, text);
    update();
}

QSize GridFooter::sizeHint() const
{
    return {0, fontMetrics().height() + 8};
}

QRect GridFooter::cellRect(int column) const
{
    const QHeaderView* header = m_view.horizontalHeader();
    // The viewport's left edge is mapped into footer coordinates, so the cells line up with the
    // columns past the view's vertical header and frame.
    const int left = mapFromGlobal(m_view.viewport()->mapToGlobal(QPoint(0, 0))).x();
    return QRect(left + header->sectionViewportPosition(column), 0, header->sectionSize(column), height());
}

QRect GridFooter::textRect(int column) const
{
    const QHeaderView* header = m_view.horizontalHeader();
    QRect rect = cellRect(column).adjusted(kPadding, 0, -kPadding, 0);
    const int needed = fontMetrics().horizontalAdvance(m_texts.value(column));
    // Right-aligned numbers grow to the left, over columns that show nothing here.
    for (int visual = header->visualIndex(column) - 1; visual >= 0 && rect.width() < needed; --visual) {
        const int neighbour = header->logicalIndex(visual);
        if (!m_texts.value(neighbour).isEmpty() && !header->isSectionHidden(neighbour))
            break;
        rect.setLeft(qMax(0, rect.left() - header->sectionSize(neighbour)));
    }
    return rect;
}

QFont GridFooter::textFont(int column) const
{
    QFont shown = font();
    const QString text = m_texts.value(column);
    const int room = textRect(column).width();
    // Shrinks the font by half a point until the text fits, stopping at 1 point; a text that
    // already fits keeps the widget's font.
    for (qreal size = shown.pointSizeF(); size > 1 && QFontMetrics(shown).horizontalAdvance(text) > room;) {
        size -= 0.5;
        shown.setPointSizeF(size);
    }
    return shown;
}

void GridFooter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const QHeaderView* header = m_view.horizontalHeader();
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(rect().topLeft(), rect().topRight());
    painter.setPen(palette().color(QPalette::WindowText));
    for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it) {
        // Hidden columns draw nothing.
        if (header->isSectionHidden(it.key()))
            continue;
        painter.setFont(textFont(it.key()));
        painter.drawText(textRect(it.key()), Qt::AlignRight | Qt::AlignVCenter, it.value());
    }
}

} // namespace ui
