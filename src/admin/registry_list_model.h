#pragma once

#include "ui/dataset_model.h"

#include <QIcon>

namespace admin {

// The company or user list: a picture in the first column of every row, and a password
// column that shows marks, never what is stored.
class RegistryListModel : public ui::DatasetModel {
    Q_OBJECT
public:
    RegistryListModel(fb::Dataset& dataset, QList<ui::GridColumn> columns, QIcon picture, QObject* parent = nullptr);

    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

private:
    QIcon m_picture;
};

} // namespace admin
