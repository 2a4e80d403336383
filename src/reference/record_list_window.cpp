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

void RecordListWindow::showList(ui::FilterGrid* grid, const Buttons& buttons)
{
    m_grid = grid;
    grid->setDatasetModel(m_model);
    grid->setAlwaysShowEditor(true);
    onClick(buttons.add, [this] { cxButton3Click(); });
    onClick(buttons.remove, [this] { cxButton4Click(); });
    onClick(buttons.ok, [this] { cxButton1Click(); });
    onClick(buttons.cancel, [this] { cxButton2Click(); });
}

void RecordListWindow::cxButton3Click()
{
    reference::addRecord(m_dataset, *m_grid, m_newRecordField);
}

void RecordListWindow::cxButton4Click()
{
    reference::deleteRecord(m_dataset, this);
}

void RecordListWindow::cxButton1Click()
{
    reference::storeAndCommit(m_dataset);
    close();
}

void RecordListWindow::cxButton2Click()
{
    reference::cancelAndRollBack(m_dataset);
    close();
}
