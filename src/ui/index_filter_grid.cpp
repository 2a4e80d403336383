/*
 * Assembles a read-only filter grid over an IndexListModel. Filter-row changes go to the model's
 * filter, and the model's sums feed the footer. The current record is kept as a key, not a row, so
 * it survives filtering, resets and rows loaded later; showCurrentKey moves the view to that key's
 * row whenever there is one. m_placing marks moves made by the grid itself, so viewMoved reports
 * only the user's moves through currentKeyChanged.
 */
#include "ui/index_filter_grid.h"

#include "ui/error_guard.h"
#include "ui/filter_grid_frame.h"
#include "ui/filter_header.h"
#include "ui/grid_footer.h"
#include "ui/list_table_view.h"

#include <QScopedValueRollback>

namespace ui {

IndexFilterGrid::IndexFilterGrid(QWidget* parent)
    : QWidget(parent)
    , m_view(new ListTableView(this))
    , m_header(new FilterHeader(m_view))
    , m_footer(new GridFooter(*m_view, this))
{
    layOutFilterGrid(*this, *m_view, *m_header, *m_footer);
    connect(m_header, &FilterHeader::filterChanged, this, &IndexFilterGrid::filterChanged);
    connect(m_view, &QAbstractItemView::doubleClicked, this, &IndexFilterGrid::cellDoubleClicked);
}

void IndexFilterGrid::setListModel(IndexListModel* model)
{
    m_model = model;
    m_view->setModel(model);
    // Hides the columns the model's grid columns mark invisible; gridColumns uses the same column
    // numbers as the model.
    for (int column = 0; column < model->columnCount(); ++column)
        m_view->setColumnHidden(column, !model->columnIndex().gridColumns()[column].visible);
    // Every column gets a drop-down, filled from the model when it asks for values.
    m_header->buildCells([](int) { return true; }, [this](int column) { return m_model->values(column); });
    for (int column = 0; column < model->columnCount(); ++column)
        if (QWidget* cell = m_header->cell(column))
            cell->setObjectName(QStringLiteral("filter_") + model->columnIndex().gridColumns()[column].field);
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &IndexFilterGrid::viewMoved);
    // After a reset the key is looked up again, because its row may have changed.
    connect(model, &QAbstractItemModel::modelReset, this, &IndexFilterGrid::showCurrentKey);
    // Rows that come later can hold the current record, or move it.
    const auto placeAgain = [this] {
        const QModelIndex shown = m_view->currentIndex();
        // Places again only when nothing is current or the current row shows another key, so loads
        // that leave the record where it is cause no move.
        if (!shown.isValid() || (m_currentKey && m_model->keyOfRow(shown.row()) != *m_currentKey))
            showCurrentKey();
    };
    connect(model, &QAbstractItemModel::rowsInserted, this, placeAgain);
    connect(model, &QAbstractItemModel::dataChanged, this, placeAgain);
    connect(model, &IndexListModel::sumsChanged, this, &IndexFilterGrid::updateFooter);
}

int IndexFilterGrid::columnOf(const QString& field) const
{
    return m_model ? m_model->columnIndex().columnOfField(field) : -1;
}

void IndexFilterGrid::setFooterSums(const QStringList& fields)
{
    m_sumColumns.clear();
    for (const QString& field : fields)
        if (const int column = columnOf(field); column >= 0)
            m_sumColumns.append(column);
    m_footer->setVisible(!m_sumColumns.isEmpty());
    m_model->setSumColumns(m_sumColumns);
}

QString IndexFilterGrid::footerText(const QString& field) const
{
    // An unknown field gives column -1, whose footer text is empty.
    return m_footer->text(columnOf(field));
}

void IndexFilterGrid::updateFooter()
{
    for (const int column : std::as_const(m_sumColumns))
        m_footer->setText(column, m_model->sumText(column));
}

// ---- the current record

void IndexFilterGrid::setCurrentKey(qint64 key)
{
    m_currentKey = key;
    showCurrentKey();
}

void IndexFilterGrid::showCurrentKey()
{
    // With no key, or no row for it yet, the view stays where it is; a later reset, insertion or
    // data change tries again.
    const int row = m_currentKey ? m_model->rowOfKey(*m_currentKey) : -1;
    if (row < 0)
        return;
    // m_placing is true only during placeOnRow, so viewMoved ignores the row change this causes;
    // the rollback restores it even if an exception is thrown.
    const QScopedValueRollback placing(m_placing, true);
    m_view->placeOnRow(row);
}

void IndexFilterGrid::viewMoved(const QModelIndex& current)
{
    if (m_placing || !current.isValid())
        return;
    const qint64 key = m_model->keyOfRow(current.row());
    // A negative key, or the record that is already current, is not reported.
    if (key < 0 || m_currentKey == key)
        return;
    m_currentKey = key;
    // The owner's handler runs inside guarded, so an exception it throws does not escape this
    // slot.
    guarded(this, [&] { emit currentKeyChanged(key); });
}

void IndexFilterGrid::filtered()
{
    // A record the filter lets through stays current. Otherwise row 0 is placed with m_placing
    // false, so viewMoved reports the first passing row's key as the new current record.
    if (m_currentKey && m_model->rowOfKey(*m_currentKey) >= 0)
        showCurrentKey();
    else
        m_view->placeOnRow(0);
}

// ---- filter row

void IndexFilterGrid::filterChanged(int column, const QString& text, bool whole)
{
    m_model->setFilter(column, text, whole);
    filtered();
}

void IndexFilterGrid::setFilterText(const QString& field, const QString& text, bool whole)
{
    const int column = columnOf(field);
    if (column < 0)
        return;
    // setText emits nothing, so the change is applied here exactly once.
    m_header->setText(column, text);
    filterChanged(column, text, whole);
}

QString IndexFilterGrid::filterText(const QString& field) const
{
    return m_header->text(columnOf(field));
}

QWidget* IndexFilterGrid::filterCell(const QString& field) const
{
    return m_header->cell(columnOf(field));
}

bool IndexFilterGrid::showsFilterNote() const
{
    return m_header->showsNote();
}

QStringList IndexFilterGrid::dropDownValues(const QString& field)
{
    return m_model ? m_model->values(columnOf(field)) : QStringList();
}

void IndexFilterGrid::clearFilter()
{
    // clearTexts emits no filter change, so the model's filter is cleared separately.
    m_header->clearTexts();
    if (m_model)
        m_model->clearFilter();
}

} // namespace ui
