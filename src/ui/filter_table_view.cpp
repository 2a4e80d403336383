/*
 * Shows a KeyOrderedModel's rows and translates between view rows and dataset rows through that
 * model for EditingTableView. With no model, both lookups give -1.
 */
#include "ui/filter_table_view.h"

#include <QHeaderView>

namespace ui {

FilterTableView::FilterTableView(QWidget* parent)
    : EditingTableView(parent)
{
    verticalHeader()->setMinimumSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

void FilterTableView::setOrderedModel(KeyOrderedModel* model)
{
    m_model = model;
    showRows(model, model ? &model->datasetModel() : nullptr);
    // Inserted rows can shift the current record's row, so the view shows the current record again
    // after each insertion.
    if (model)
        connect(model, &QAbstractItemModel::rowsInserted, this, &FilterTableView::showCurrentRecord);
}

int FilterTableView::rowOfRecord(int datasetRow) const
{
    return m_model ? m_model->rowOfRecord(datasetRow) : -1;
}

int FilterTableView::recordOfRow(int row) const
{
    return m_model ? m_model->recordOfRow(row) : -1;
}

} // namespace ui
