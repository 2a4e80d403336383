/*
 * Builds the shared layout of a filter grid. The view takes the filter header as its horizontal
 * header and sits edge to edge above a footer that starts hidden. The grid hands its focus to the
 * view.
 */
#include "ui/filter_grid_frame.h"

#include "ui/filter_header.h"
#include "ui/grid_footer.h"

#include <QTableView>
#include <QVBoxLayout>

namespace ui {

void layOutFilterGrid(QWidget& grid, QTableView& view, FilterHeader& header, GridFooter& footer)
{
    view.setObjectName(QStringLiteral("tableView"));
    view.setHorizontalHeader(&header);
    auto* layout = new QVBoxLayout(&grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(&view);
    layout->addWidget(&footer);
    footer.hide();
    grid.setFocusProxy(&view);
}

} // namespace ui
