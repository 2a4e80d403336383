#pragma once

#include "ui/dataset_model.h"
#include "ui/row_filter.h"

#include <QWidget>

namespace ui {

class FilterHeader;
class FilterTableView;
class GridFooter;
class KeyOrderedModel;

// The grid of the reference lists: a dataset's rows in key order under a filter row
// whose filter is set on the dataset itself, so every window on the dataset sees the
// same rows; optional sums of the shown rows in a footer. The grid never inserts or
// deletes rows. Its table view is the widget that takes the focus.
class FilterGrid : public QWidget {
    Q_OBJECT
public:
    explicit FilterGrid(QWidget* parent = nullptr);

    // The model stays its owner's; rows show in ascending order of `keyField`.
    void setDatasetModel(DatasetModel* model, const QString& keyField = QStringLiteral("ID"));
    [[nodiscard]] DatasetModel* datasetModel() const { return m_model; }
    [[nodiscard]] FilterTableView* view() const { return m_view; }
    [[nodiscard]] FilterHeader* header() const { return m_header; }

    void setAlwaysShowEditor(bool on);
    // Whole rows take the focus; nothing is edited.
    void setWholeRowFocus(bool on);
    // Before setDatasetModel: the columns whose filter cell has no value list.
    void setNoDropDown(const QStringList& fields);
    // After setDatasetModel: a footer under the rows sums each of `fields` over the
    // rows the filter lets through.
    void setFooterSums(const QStringList& fields);
    [[nodiscard]] QString footerText(const QString& field) const;

    // Writes what the open cell editor holds into the dataset, as leaving it would: for
    // commands that run while the focus stays in the cell.
    void commitEditor();
    // Makes the current record's cell of `field` current and gives the grid the focus.
    void focusField(const QString& field);

    // As if typed into the filter row; `whole` as if chosen from the value list.
    void setFilterText(const QString& field, const QString& text, bool whole = false);
    [[nodiscard]] QString filterText(const QString& field) const;
    [[nodiscard]] QWidget* filterCell(const QString& field) const;
    [[nodiscard]] bool showsFilterNote() const;
    // The values a field's drop-down lists: those of the rows the other columns' filters
    // let through, each once, in order.
    [[nodiscard]] QStringList dropDownValues(const QString& field);
    // Removes every filter; the dataset is no longer filtered.
    void clearFilter();

signals:
    void cellDoubleClicked();

private:
    void filterChanged(int column, const QString& text, bool whole);
    void applyFilter();
    [[nodiscard]] QStringList valuesOf(int column);
    [[nodiscard]] RowFilter::Condition condition(int column, const QString& text, bool whole) const;
    void updateFooter();

    FilterTableView* m_view;
    FilterHeader* m_header;
    GridFooter* m_footer;
    DatasetModel* m_model = nullptr;
    KeyOrderedModel* m_ordered = nullptr;
    QStringList m_noDropDown;
    QList<int> m_sumColumns;
    RowFilter m_filter;
};

} // namespace ui
