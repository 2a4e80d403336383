/*
 * Builds a filtered grid from a FilterTableView showing a KeyOrderedModel over the DatasetModel, a
 * FilterHeader with filter cells, and a GridFooter for column sums. Text typed into a filter cell
 * goes through filterChanged into m_filter, which holds a condition per column. applyFilter then
 * hands the dataset a predicate over a copy of that filter. valuesOf fills the drop-down lists
 * from the dataset's rows, and updateFooter re-adds the sum columns whenever the model's rows or
 * data change. setDatasetModel has to come before setFooterSums, which looks up its fields in the
 * model.
 */
#include "ui/filter_grid.h"

#include "ui/error_guard.h"
#include "ui/field_text.h"
#include "ui/filter_grid_frame.h"
#include "ui/filter_header.h"
#include "ui/filter_table_view.h"
#include "ui/grid_footer.h"
#include "ui/key_ordered_model.h"
#include "ui/value_order.h"

#include <QHash>

#include <algorithm>

namespace ui {

FilterGrid::FilterGrid(QWidget* parent)
    : QWidget(parent)
    , m_view(new FilterTableView(this))
    , m_header(new FilterHeader(m_view))
    , m_footer(new GridFooter(*m_view, this))
{
    layOutFilterGrid(*this, *m_view, *m_header, *m_footer);
    connect(m_header, &FilterHeader::filterChanged, this, &FilterGrid::filterChanged);
    connect(m_view, &QAbstractItemView::doubleClicked, this, &FilterGrid::cellDoubleClicked);
}

void FilterGrid::setDatasetModel(DatasetModel* model, const QString& keyField)
{
    // The old model's connections are dropped, so a replaced model no longer triggers footer
    // updates.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    delete m_ordered;
    m_ordered = model ? new KeyOrderedModel(*model, keyField, this) : nullptr;
    m_view->setOrderedModel(m_ordered);
    if (!model)
        return;
    // Cells whose field appears in the no-drop-down list, compared without case, get no value
    // list. The other cells take their values from valuesOf.
    m_header->buildCells(
        [this](int column) { return !m_noDropDown.contains(m_model->gridColumn(column).field, Qt::CaseInsensitive); },
        [this](int column) { return valuesOf(column); });
    // Each filter cell is named filter_ followed by its field, for example filter_AMOUNT.
    for (int column = 0; column < model->columnCount(); ++column)
        if (QWidget* cell = m_header->cell(column))
            cell->setObjectName(QStringLiteral("filter_") + model->gridColumn(column).field);
    // Any reset, insertion, removal or data change in the model recomputes the footer.
    connect(model, &QAbstractItemModel::modelReset, this, &FilterGrid::updateFooter);
    connect(model, &QAbstractItemModel::rowsInserted, this, &FilterGrid::updateFooter);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &FilterGrid::updateFooter);
    connect(model, &QAbstractItemModel::dataChanged, this, &FilterGrid::updateFooter);
}

void FilterGrid::setAlwaysShowEditor(bool on)
{
    m_view->setAlwaysShowEditor(on);
}

void FilterGrid::setWholeRowFocus(bool on)
{
    m_view->setWholeRowFocus(on);
}

void FilterGrid::setNoDropDown(const QStringList& fields)
{
    m_noDropDown = fields;
}

void FilterGrid::setFooterSums(const QStringList& fields)
{
    m_sumColumns.clear();
    // Fields that are not grid columns are dropped. The footer is shown only if at least one
    // column remains.
    for (const QString& field : fields)
        if (const int column = m_model ? m_model->columnOfField(field) : -1; column >= 0)
            m_sumColumns.append(column);
    m_footer->setVisible(!m_sumColumns.isEmpty());
    updateFooter();
}

QString FilterGrid::footerText(const QString& field) const
{
    return m_model ? m_footer->text(m_model->columnOfField(field)) : QString();
}

void FilterGrid::commitEditor()
{
    m_view->commitEditor();
}

void FilterGrid::focusField(const QString& field)
{
    m_view->focusField(field);
}

// ---- filter row

void FilterGrid::setFilterText(const QString& field, const QString& text, bool whole)
{
    const int column = m_model ? m_model->columnOfField(field) : -1;
    if (column < 0)
        return;
    // The header text and the filter are updated together. `whole` goes into the column's
    // condition unchanged.
    m_header->setText(column, text);
    filterChanged(column, text, whole);
}

QString FilterGrid::filterText(const QString& field) const
{
    return m_model ? m_header->text(m_model->columnOfField(field)) : QString();
}

QWidget* FilterGrid::filterCell(const QString& field) const
{
    return m_model ? m_header->cell(m_model->columnOfField(field)) : nullptr;
}

bool FilterGrid::showsFilterNote() const
{
    return m_header->showsNote();
}

QStringList FilterGrid::dropDownValues(const QString& field)
{
    const int column = m_model ? m_model->columnOfField(field) : -1;
    return column < 0 ? QStringList() : valuesOf(column);
}

void FilterGrid::clearFilter()
{
    // This drops every column condition, blanks the header cells and then lifts the dataset's
    // filter.
    m_filter = RowFilter();
    m_header->clearTexts();
    if (m_model)
        m_model->dataset().clearFilter();
}

RowFilter::Condition FilterGrid::condition(int column, const QString& text, bool whole) const
{
    const fb::Dataset& dataset = m_model->dataset();
    const GridColumn& c = m_model->gridColumn(column);
    // A closed dataset, or a grid field the dataset lacks, gives a default-constructed condition.
    const int field = dataset.isActive() ? dataset.fieldIndex(c.field) : -1;
    if (field < 0)
        return {};
    return {field, dataset.column(field), c.format, text, whole};
}

void FilterGrid::filterChanged(int column, const QString& text, bool whole)
{
    m_filter.set(column, condition(column, text, whole));
    applyFilter();
}

void FilterGrid::applyFilter()
{
    fb::Dataset& dataset = m_model->dataset();
    if (!dataset.isActive())
        return;
    // When no condition is left, the dataset's filter is removed instead of being set to one that
    // accepts every row.
    if (m_filter.isEmpty()) {
        guarded(this, [&] { dataset.clearFilter(); });
        return;
    }
    // The predicate holds its own shared copy of m_filter, so later edits to m_filter take effect
    // only when applyFilter runs again.
    auto filter = std::make_shared<const RowFilter>(m_filter);
    guarded(this, [&] { dataset.setFilter([filter](const fb::Row& row) { return filter->accepts(row); }); });
}

QStringList FilterGrid::valuesOf(int column)
{
    fb::Dataset& dataset = m_model->dataset();
    const GridColumn& gridColumn = m_model->gridColumn(column);
    const int field = dataset.isActive() ? dataset.fieldIndex(gridColumn.field) : -1;
    if (field < 0)
        return {};
    // Values are keyed by display text, so values that show alike appear once. QHash::insert keeps
    // the last row's value for sorting.
    QHash<QString, fb::Value> found;
    const auto collect = [&](const fb::Row& row) {
        const fb::Value& value = row[size_t(field)];
        // Values whose display text is empty are left out of the list.
        if (const QString text = displayText(dataset.column(field), value, gridColumn.format); !text.isEmpty())
            found.insert(text, value);
    };
    if (m_filter.isEmpty()) {
        // With no filter, every record the dataset holds is read directly.
        for (int row = 0; row < dataset.recordCount(); ++row)
            collect(dataset.rowValues(row));
    } else {
        // The rows this column's own filter turns away are not in the dataset's view:
        // let the dataset run the filter once more and look at every row as it goes.
        const RowFilter& filter = m_filter;
        // collect runs inside the predicate, so it sees each row the dataset tests. Since the
        // other columns' conditions still apply, values turned away only by this column's own
        // condition are listed too.
        guarded(this, [&] {
            dataset.setFilter([&](const fb::Row& row) {
                if (filter.acceptsIgnoring(row, column))
                    collect(row);
                return filter.accepts(row);
            });
        });
        // This puts back the plain predicate, because the one just set captures this call's locals
        // by reference.
        applyFilter();
    }
    QList<std::pair<QString, fb::Value>> values;
    values.reserve(found.size());
    for (auto it = found.cbegin(); it != found.cend(); ++it)
        values.append({it.key(), it.value()});
    // The list is sorted by the stored values through compareValues, not by their display text.
    std::sort(values.begin(), values.end(),
              [](const auto& a, const auto& b) { return compareValues(a.second, b.second) < 0; });
    QStringList texts;
    texts.reserve(values.size());
    for (const auto& [text, value] : values)
        texts.append(text);
    return texts;
}

void FilterGrid::updateFooter()
{
    // Nothing is computed when no sum columns are set or no model is bound.
    if (m_sumColumns.isEmpty() || !m_model)
        return;
    const fb::Dataset& dataset = m_model->dataset();
    struct Sum {
        int column;
        int field;
        core::Decimal total;
    };
    std::vector<Sum> sums;
    for (const int column : std::as_const(m_sumColumns)) {
        const int field = dataset.isActive() ? dataset.fieldIndex(m_model->gridColumn(column).field) : -1;
        // Each total starts at zero at the column's own scale. A field the dataset lacks keeps
        // field -1 and scale 0.
        sums.push_back({column, field, core::Decimal{0, field < 0 ? 0 : dataset.column(field).scale}});
    }
    // One pass over the shown rows for all the sums: the list can hold every invoice.
    for (int row = 0; row < dataset.recordCount(); ++row) {
        const fb::Row& values = dataset.rowValues(row);
        for (Sum& sum : sums) {
            // Null cells are skipped rather than counted as zero.
            if (sum.field >= 0 && !values[size_t(sum.field)].isNull())
                sum.total = sum.total + values[size_t(sum.field)].asDecimal();
        }
    }
    for (const Sum& sum : sums) {
        const GridColumn& gridColumn = m_model->gridColumn(sum.column);
        // A field the dataset lacks gets an empty footer cell. The others are formatted like that
        // column's cells, using its display format.
        m_footer->setText(sum.column,
                          sum.field < 0
                              ? QString()
                              : displayText(dataset.column(sum.field), fb::Value(sum.total), gridColumn.format));
    }
}

} // namespace ui
