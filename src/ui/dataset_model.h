#pragma once

#include "data/fb/dataset.h"
#include "ui/grid_column.h"

#include <QAbstractTableModel>
#include <QList>

namespace ui {

// The rows of a dataset as a table, one model column per grid column. Edits go into
// the dataset: the row becomes current, the dataset goes into edit and the field is
// set; storing the record is left to whoever moves on or posts.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    DatasetModel(fb::Dataset& dataset, QList<GridColumn> columns, QObject* parent = nullptr);

    [[nodiscard]] fb::Dataset& dataset() const { return m_dataset; }
    [[nodiscard]] const GridColumn& gridColumn(int column) const { return m_columns.at(column); }
    [[nodiscard]] int columnOfField(const QString& field) const;
    [[nodiscard]] bool hasEditableColumn() const;
    // True while a change of the dataset's rows is being passed on to the views: the
    // current index they report then says nothing about where the user wants to be.
    [[nodiscard]] bool isFollowingDataset() const { return m_following; }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Numbers are read in Turkish form and rounded to the decimals the column shows.
    // A failure is shown to the user and leaves the dataset as it was.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    void follow();
    void findFields();
    [[nodiscard]] const fb::Column* column(int gridColumn) const;
    [[nodiscard]] core::DisplayFormat formatOf(int gridColumn) const;
    void store(int row, int gridColumn, const QString& text);

    fb::Dataset& m_dataset;
    QList<GridColumn> m_columns;
    QList<int> m_fields; // the dataset column of each grid column, -1 when it has none
    bool m_following = false;
};

} // namespace ui
