#pragma once

#include <QStringList>
#include <QTreeWidget>

#include <utility>
#include <vector>

namespace designer {

// A dataset a template can name, with its columns.
struct DatasetFields {
    QString name;
    QStringList fields;
};

// The datasets with their columns and the variables; an entry dragged out carries its
// bracketed expression, for a band to make a text of.
class DataTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit DataTree(const std::vector<DatasetFields>& datasets, QWidget* parent = nullptr);

    // The variables the engine and the program supply.
    static QStringList variables();
    // `[Fr_Rapor_Alt."STOK_ADI"]`, `[Fatura_Yazi]`: what the item stands for, or nothing.
    [[nodiscard]] static QString expression(const QTreeWidgetItem* item);

protected:
    [[nodiscard]] QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    [[nodiscard]] QStringList mimeTypes() const override;
};

} // namespace designer
