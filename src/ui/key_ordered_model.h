#pragma once

#include "ui/dataset_model.h"

#include <QAbstractProxyModel>

#include <vector>

namespace ui {

// The rows of a dataset model in ascending order of an integer key field, whatever
// order the dataset holds them in: the reference lists show records in the order
// they were created. A click on a column header sorts by that column instead, the key
// breaking ties. Rows keep their place when their values change.
class KeyOrderedModel : public QAbstractProxyModel {
    Q_OBJECT
public:
    KeyOrderedModel(DatasetModel& source, QString keyField, QObject* parent = nullptr);

    [[nodiscard]] DatasetModel& datasetModel() const { return m_source; }
    [[nodiscard]] fb::Dataset& dataset() const { return m_source.dataset(); }
    // -1 when there is no such row.
    [[nodiscard]] int rowOfRecord(int datasetRow) const;
    [[nodiscard]] int recordOfRow(int row) const;

    [[nodiscard]] QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    [[nodiscard]] QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    [[nodiscard]] QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    [[nodiscard]] QModelIndex parent(const QModelIndex& child) const override;
    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // A negative column goes back to the key's order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    void follow();
    void rebuild();
    void indexRows();
    void sortBySortColumn();
    [[nodiscard]] qint64 key(int datasetRow) const;
    void recordInserted(int datasetRow);
    void recordAboutToBeRemoved(int datasetRow);
    void recordRemoved(int datasetRow);
    void recordsChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);

    DatasetModel& m_source;
    QString m_keyField;
    int m_keyIndex = -1;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    std::vector<int> m_records; // our row -> dataset row
    std::vector<int> m_rows;    // dataset row -> our row
};

} // namespace ui
