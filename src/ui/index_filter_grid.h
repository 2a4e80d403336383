#pragma once

#include "ui/index_list_model.h"

#include <QWidget>

#include <optional>

namespace ui {

class FilterHeader;
class GridFooter;
class ListTableView;

// A read-only list over a ColumnIndex with the filter row and footer sums of the
// reference grids. It keeps one record current, named by its key, which the owner sets
// and is told of when the user moves: a filter that turns the current record away
// makes the first row that passes current.
class IndexFilterGrid : public QWidget {
    Q_OBJECT
public:
    explicit IndexFilterGrid(QWidget* parent = nullptr);

    // The model stays its owner's.
    void setListModel(IndexListModel* model);
    [[nodiscard]] IndexListModel* listModel() const { return m_model; }
    [[nodiscard]] ListTableView* view() const { return m_view; }
    [[nodiscard]] FilterHeader* header() const { return m_header; }

    // After setListModel: a footer under the rows sums each of `fields` over the rows
    // the filter lets through.
    void setFooterSums(const QStringList& fields);
    [[nodiscard]] QString footerText(const QString& field) const;

    // The record shown as current, now or as soon as its row is loaded.
    void setCurrentKey(qint64 key);
    [[nodiscard]] std::optional<qint64> currentKey() const { return m_currentKey; }

    // As if typed into the filter row; `whole` as if chosen from the value list.
    void setFilterText(const QString& field, const QString& text, bool whole = false);
    [[nodiscard]] QString filterText(const QString& field) const;
    [[nodiscard]] QWidget* filterCell(const QString& field) const;
    [[nodiscard]] bool showsFilterNote() const;
    [[nodiscard]] QStringList dropDownValues(const QString& field);
    void clearFilter();

signals:
    // The user made another record current.
    void currentKeyChanged(qint64 key);
    void cellDoubleClicked();

private:
    [[nodiscard]] int columnOf(const QString& field) const;
    void filterChanged(int column, const QString& text, bool whole);
    void viewMoved(const QModelIndex& current);
    void showCurrentKey();
    void filtered();
    void updateFooter();

    ListTableView* m_view;
    FilterHeader* m_header;
    GridFooter* m_footer;
    IndexListModel* m_model = nullptr;
    QList<int> m_sumColumns;
    std::optional<qint64> m_currentKey;
    bool m_placing = false;
};

} // namespace ui
