/*
 * Sets up a QTableView for read-only, single-row selection, with row heights taken from the font,
 * a current row that the owner places rather than the focus, and a greyed note painted when the
 * model has no rows.
 */
#include "ui/list_table_view.h"

#include "ui/editing_table_view.h"

#include <QHeaderView>
#include <QPainter>

namespace ui {

ListTableView::ListTableView(QWidget* parent)
    : QTableView(parent)
{
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectRows);
    setEditTriggers(NoEditTriggers);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

void ListTableView::placeOnRow(int row)
{
    if (!model() || row < 0 || row >= model()->rowCount())
        return;
    // The current column is kept. Without one, the first visible column in visual order is used,
    // and with no visible column nothing happens.
    int column = currentIndex().isValid() ? currentIndex().column() : -1;
    for (int visual = 0; column < 0 && visual < horizontalHeader()->count(); ++visual)
        if (!isColumnHidden(horizontalHeader()->logicalIndex(visual)))
            column = horizontalHeader()->logicalIndex(visual);
    if (column < 0)
        return;
    selectionModel()->setCurrentIndex(model()->index(row, column),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(currentIndex());
}

void ListTableView::focusInEvent(QFocusEvent* event)
{
    // With no current index, the item view's own focus handling is skipped, since it may set one;
    // the viewport is repainted for the focus change.
    if (currentIndex().isValid()) {
        QTableView::focusInEvent(event);
        return;
    }
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void ListTableView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (!model() || model()->rowCount() > 0)
        return;
    // The note sits in a band half a line below the top, drawn in the disabled text color.
    const int margin = fontMetrics().height() / 2;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    painter.drawText(QRect(0, margin, viewport()->width(), fontMetrics().height() + margin),
                     Qt::AlignHCenter | Qt::AlignVCenter, EditingTableView::emptyNote());
}

} // namespace ui
