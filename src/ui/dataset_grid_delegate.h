#pragma once

#include <QStyledItemDelegate>

namespace ui {

// Cell editors of a dataset grid: a plain line edit showing the cell's text, aligned
// as the cell. Enter commits and moves on like Tab; losing the focus to a message box
// or a menu does not commit. Text cut off by its cell shows in full as a hint.
class DatasetGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
};

} // namespace ui
