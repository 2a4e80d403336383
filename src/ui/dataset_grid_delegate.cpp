/*
 * Gives each cell a frameless QLineEdit, filled from the edit role and limited by
 * MaxTextLengthRole. A tooltip shows only when a cell's text is wider than its cell. Editor key
 * presses and focus loss are filtered before the base delegate sees them.
 */
#include "ui/dataset_grid_delegate.h"

#include "ui/field_text.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolTip>

namespace ui {

QWidget* DatasetGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setAlignment(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()));
    // Text longer than its column is stopped while it is typed, not refused on storing.
    if (const int most = index.data(MaxTextLengthRole).toInt(); most > 0)
        editor->setMaxLength(most);
    return editor;
}

void DatasetGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* lineEdit = qobject_cast<QLineEdit*>(editor)) {
        lineEdit->setText(index.data(Qt::EditRole).toString());
        // Cleared so the editor starts unmodified after its text is set in code.
        lineEdit->setModified(false);
    }
}

bool DatasetGridDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                    const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString text = index.data().toString();
    // Adds the focus-frame margin plus one pixel on each side. A metric of 2 gives 6.
    const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, view) + 1);
    if (option.fontMetrics.horizontalAdvance(text) + margin > option.rect.width())
        QToolTip::showText(event->globalPos(), text, view);
    else
        QToolTip::hideText();
    // The event is handled either way, so the base delegate shows no tooltip of its own.
    return true;
}

bool DatasetGridDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Commits first, then closes with EditNextItem so the view moves on as with Tab.
            // Returning true keeps the key from the editor.
            emit commitData(editor);
            emit closeEditor(editor, EditNextItem);
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Returning false skips the base filter, which would commit on focus out.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace ui
