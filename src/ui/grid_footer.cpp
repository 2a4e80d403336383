#include "ui/grid_footer.h"

#include <QHeaderView>
#include <QPainter>
#include <QTableView>

namespace ui {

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
    if (m_texts.value(column) == text && m_texts.contains(column))
        return;
    m_texts.insert(column, text);
    update();
}

QSize GridFooter::sizeHint() const
{
    return {0, fontMetrics().height() + 8};
}

void GridFooter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const QHeaderView* header = m_view.horizontalHeader();
    const int left = mapFromGlobal(m_view.viewport()->mapToGlobal(QPoint(0, 0))).x();
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(rect().topLeft(), rect().topRight());
    painter.setPen(palette().color(QPalette::WindowText));
    for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it) {
        if (header->isSectionHidden(it.key()))
            continue;
        const QRect cell(left + header->sectionViewportPosition(it.key()), 0, header->sectionSize(it.key()), height());
        painter.drawText(cell.adjusted(4, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, it.value());
    }
}

} // namespace ui
