/*
 * Lays a record out in a two-column grid: categories span both columns, captions sit on the left
 * and line editors on the right, each at the next free row. addRow() makes a BoundLineEdit bound
 * to the data source set beforehand and tracks whether its last edit was refused; storeTyped()
 * walks those editors in order and stops at the first refused or failing one. Key presses on every
 * row editor pass through eventFilter(), where Enter stores the row and moves the focus on.
 */
#include "ui/property_grid.h"

#include "ui/bound_line_edit.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

namespace ui {

PropertyGrid::PropertyGrid(QWidget* parent)
    : QWidget(parent)
    , m_rows(new QGridLayout(this))
{
    m_rows->setContentsMargins(1, 1, 1, 1);
    m_rows->setSpacing(1);
    // The value column takes all extra width, the caption column only what it needs.
    m_rows->setColumnStretch(1, 1);
    setAutoFillBackground(true);
    // With one pixel of spacing and a filled background, the Mid colour shows between the cells as
    // grid lines.
    setBackgroundRole(QPalette::Mid);
}

int PropertyGrid::nextRow() const
{
    // With no widgets yet the first row is 0; otherwise the next row follows the last one the
    // layout counts.
    return m_rows->count() == 0 ? 0 : m_rows->rowCount();
}

void PropertyGrid::addCategory(const QString& caption)
{
    auto* label = new QLabel(caption, this);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::Button);
    label->setContentsMargins(4, 2, 4, 2);
    label->setFocusPolicy(Qt::NoFocus);
    // The category spans one row and both columns.
    m_rows->addWidget(label, nextRow(), 0, 1, 2);
}

void PropertyGrid::addCaption(const QString& caption, int row)
{
    auto* label = new QLabel(caption, this);
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::Window);
    label->setContentsMargins(4, 2, 4, 2);
    m_rows->addWidget(label, row, 0);
}

void PropertyGrid::addEditorRow(const QString& caption, QLineEdit* editor)
{
    const int row = nextRow();
    addCaption(caption, row);
    // Reparenting gives the grid ownership of an editor made by the caller.
    editor->setParent(this);
    editor->setFrame(false);
    // The filter is what makes Enter in this editor move on to the next row.
    editor->installEventFilter(this);
    m_rows->addWidget(editor, row, 1);
    m_rowEditors.append(editor);
}

BoundLineEdit* PropertyGrid::addRow(const QString& caption, const QString& field)
{
    const int row = nextRow();
    addCaption(caption, row);
    auto* editor = new BoundLineEdit(this);
    editor->setFrame(false);
    editor->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The editor binds to m_source as it is now, so setDataSource() must come before addRow().
    editor->bind(m_source, field);
    editor->installEventFilter(this);
    // The editor stores its text as editing finishes; still modified afterwards means refused.
    connect(editor, &QLineEdit::editingFinished, this, [this, editor] {
        if (editor->isModified())
            m_refused.insert(editor);
    });
    // Typing again clears the refusal, so storeTyped() will try the new text.
    connect(editor, &QLineEdit::textEdited, this, [this, editor] { m_refused.remove(editor); });
    m_rows->addWidget(editor, row, 1);
    m_editors.append(editor);
    m_rowEditors.append(editor);
    return editor;
}

bool PropertyGrid::storeTyped()
{
    for (BoundLineEdit* editor : std::as_const(m_editors)) {
        // A refused editor returns false without committing again, so the same text is not tried a
        // second time.
        if (m_refused.contains(editor))
            return false;
        // Unmodified editors are skipped; only changed text is committed.
        if (editor->isModified() && !editor->commit())
            return false;
    }
    return true;
}

bool PropertyGrid::eventFilter(QObject* watched, QEvent* event)
{
    // Every event but a key press goes on to the editor unchanged.
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    auto* editor = qobject_cast<QLineEdit*>(watched);
    if (!editor || (key != Qt::Key_Return && key != Qt::Key_Enter))
        return false;
    // A value that cannot be stored keeps the focus in its row.
    auto* bound = qobject_cast<BoundLineEdit*>(editor);
    // Returning true swallows the Enter, so the focus stays in the row whose value failed.
    if (bound && bound->isModified() && !bound->commit())
        return true;
    // Rows that take no focus (a value shown only) are passed over.
    for (qsizetype next = m_rowEditors.indexOf(editor) + 1; next < m_rowEditors.size(); ++next) {
        if (m_rowEditors.at(next)->focusPolicy() != Qt::NoFocus) {
            m_rowEditors.at(next)->setFocus(Qt::TabFocusReason);
            break;
        }
    }
    return true;
}

} // namespace ui
