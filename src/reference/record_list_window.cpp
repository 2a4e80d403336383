/*
 * Holds one dataset and its grid model and hands the list commands to the shared functions. A
 * derived window must call showList after setupUi and before any add, since m_grid stays null
 * until then.
 */
#include "reference/record_list_window.h"

#include "reference/list_commands.h"
#include "ui/filter_grid.h"

RecordListWindow::RecordListWindow(QWidget* parent, fb::Dataset& dataset, QList<ui::GridColumn> columns,
                                   QString newRecordField)
    : ReferenceWindow(parent)
    , m_dataset(dataset)
    , m_model(new ui::DatasetModel(dataset, std::move(columns), this))
    , m_newRecordField(std::move(newRecordField))
{
}

void RecordListWindow::showList(ui::FilterGrid* grid)
{
    m_grid = grid;
    grid->setDatasetModel(m_model);
    grid->setAlwaysShowEditor(true);
}

void RecordListWindow::addRecord()
{
    reference::addRecord(m_dataset, *m_grid, m_newRecordField);
}

void RecordListWindow::deleteRecord()
{
    reference::deleteRecord(m_dataset, this);
}

void RecordListWindow::saveAndClose()
{
    // The commit comes before close(), so a close step that fails in closeEvent leaves the window
    // open with the records already committed.
    reference::storeAndCommit(m_dataset);
    close();
}

void RecordListWindow::cancelAndClose()
{
    reference::cancelAndRollBack(m_dataset);
    close();
}
