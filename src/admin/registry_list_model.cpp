/*
 * Adds to DatasetModel for the registry lists: column 0 carries only the picture, and the SIFRE
 * column shows marks when a value is stored and nothing when it is not.
 */
#include "admin/registry_list_model.h"

#include "admin/user_password.h"

namespace admin {

RegistryListModel::RegistryListModel(fb::Dataset& dataset, QList<ui::GridColumn> columns, QIcon picture,
                                     QObject* parent)
    : ui::DatasetModel(dataset, std::move(columns), parent)
    , m_picture(std::move(picture))
{
}

QVariant RegistryListModel::data(const QModelIndex& index, int role) const
{
    // For any role but decoration, column 0 gives an empty value.
    if (index.column() == 0)
        return role == Qt::DecorationRole ? QVariant(m_picture) : QVariant();
    if (gridColumn(index.column()).field == QLatin1String("SIFRE") && role == Qt::DisplayRole) {
        const QVariant stored = ui::DatasetModel::data(index, role);
        return stored.toString().isEmpty() ? QVariant(QString()) : QVariant(passwordMarks());
    }
    return ui::DatasetModel::data(index, role);
}

} // namespace admin
