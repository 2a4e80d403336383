#pragma once

class QString;
class QWidget;

namespace fb {
class Dataset;
}
namespace ui {
class FilterGrid;
}

// The commands of the reference windows that edit records: the record lists and the
// fixed definitions.
namespace reference {

// Stores a new record holding only its key at the end of the list and puts the focus
// in its `field` cell, for the user to type in.
void addRecord(fb::Dataset& dataset, ui::FilterGrid& grid, const QString& field);
// Asks, then deletes the focused record; warns when there is none.
void deleteRecord(fb::Dataset& dataset, QWidget* parent);
// Stores a pending record and commits every pending change of the company database.
void storeAndCommit(fb::Dataset& dataset);
// Drops a pending record and undoes every uncommitted change of the company database.
void cancelAndRollBack(fb::Dataset& dataset);

} // namespace reference
