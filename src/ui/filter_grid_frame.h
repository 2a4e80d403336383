#pragma once

class QTableView;
class QWidget;

namespace ui {

class FilterHeader;
class GridFooter;

// Stacks a grid's table view (with its filter header) over its footer, edge to edge,
// the footer hidden until sums are asked for.
void layOutFilterGrid(QWidget& grid, QTableView& view, FilterHeader& header, GridFooter& footer);

} // namespace ui
