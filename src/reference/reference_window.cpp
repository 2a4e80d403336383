/*
 * Base dialog of the reference windows. setCommands wires buttons to guarded handlers,
 * commandForKey lets a derived window find a command by key, and closeEvent runs closeSteps before
 * the dialog may close.
 */
#include "reference/reference_window.h"

#include "ui/error_guard.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>

ReferenceWindow::ReferenceWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
}

void ReferenceWindow::setCommands(QList<WindowCommand> commands)
{
    m_commands = std::move(commands);
    for (const WindowCommand& command : m_commands) {
        command.button->setText(command.caption);
        // A button without a handler stays visible but disabled and gets no connection.
        command.button->setEnabled(bool(command.handler));
        if (command.handler)
            connect(command.button, &QAbstractButton::clicked, this,
                    [this, handler = command.handler] { ui::guarded(this, handler); });
    }
}

// Only the first key of the sequence is compared. The returned pointer points into m_commands and
// stays valid until setCommands replaces the list.
const WindowCommand* ReferenceWindow::commandForKey(const QKeyEvent& key) const
{
    // The key runs its command with any modifier held as well.
    for (const WindowCommand& command : m_commands)
        if (!command.shortcut.isEmpty() && command.shortcut[0].key() == key.key() && command.handler)
            return &command;
    return nullptr;
}

void ReferenceWindow::fixSize()
{
    setFixedSize(size());
}

void ReferenceWindow::closeEvent(QCloseEvent* event)
{
    // A close step that throws is reported by the guard, and the ignored event keeps the window
    // open.
    if (!ui::guarded(this, [this] { closeSteps(); })) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void ReferenceWindow::keyPressEvent(QKeyEvent* event)
{
    // The key is accepted and not passed on, since QDialog would reject and close itself on
    // Escape.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
