/*
 * Builds a drag-only tree of datasets with their fields and of fixed variable names. Each leaf
 * keeps its bracketed expression under expressionRole. A drag packs the first dragged item's
 * expression as both fieldMimeType data and plain text.
 */
#include "printing/designer/data_tree.h"

#include "printing/designer/design_view.h"

#include <QMimeData>

namespace designer {

namespace {

constexpr int expressionRole = Qt::UserRole;

QTreeWidgetItem* leaf(QTreeWidgetItem* parent, const QString& caption, const QString& expression)
{
    auto* item = new QTreeWidgetItem(parent, {caption});
    item->setData(0, expressionRole, expression);
    // Only leaves get the drag flag; the group rows hold no expression, so mimeData would refuse
    // them anyway.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    return item;
}

} // namespace

DataTree::DataTree(const std::vector<DatasetFields>& datasets, QWidget* parent)
    : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("dataTree"));
    setHeaderLabel(QStringLiteral("Veri"));
    setDragEnabled(true);
    setDragDropMode(DragOnly);
    auto* sets = new QTreeWidgetItem(this, {QStringLiteral("Veri Kümeleri")});
    for (const DatasetFields& dataset : datasets) {
        auto* node = new QTreeWidgetItem(sets, {dataset.name});
        // A field STOK_ADI of dataset Fr_Rapor_Alt becomes [Fr_Rapor_Alt."STOK_ADI"], the name
        // quoted inside the brackets.
        for (const QString& field : dataset.fields)
            leaf(node, field, QStringLiteral("[%1.\"%2\"]").arg(dataset.name, field));
    }
    auto* vars = new QTreeWidgetItem(this, {QStringLiteral("Değişkenler")});
    // Variables get the bare name in brackets, e.g. [Page].
    for (const QString& variable : variables())
        leaf(vars, variable, QStringLiteral("[%1]").arg(variable));
    sets->setExpanded(true);
    vars->setExpanded(true);
}

QStringList DataTree::variables()
{
    return {QStringLiteral("Fatura_Yazi"), QStringLiteral("Page"), QStringLiteral("TotalPages"),
            QStringLiteral("Line"),        QStringLiteral("Date"), QStringLiteral("Time")};
}

QString DataTree::expression(const QTreeWidgetItem* item)
{
    return item ? item->data(0, expressionRole).toString() : QString();
}

QStringList DataTree::mimeTypes() const
{
    return {QString::fromLatin1(fieldMimeType)};
}

QMimeData* DataTree::mimeData(const QList<QTreeWidgetItem*>& items) const
{
    // Only the first dragged item counts; returning null for an item without an expression means
    // no drag starts.
    const QString text = items.isEmpty() ? QString() : expression(items.front());
    if (text.isEmpty())
        return nullptr;
    auto* data = new QMimeData;
    data->setData(fieldMimeType, text.toUtf8());
    data->setText(text);
    return data;
}

} // namespace designer
