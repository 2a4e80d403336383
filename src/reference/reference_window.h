#pragma once

#include <QDialog>
#include <QKeySequence>

#include <functional>

class QAbstractButton;

// One command of a reference window: the button that shows it, its caption, the key
// that runs it too (most have none) and what it does. A command without a handler is
// shown but cannot be chosen.
struct WindowCommand {
    QAbstractButton* button;
    QString caption;
    QKeySequence shortcut;
    std::function<void()> handler;
};

// A window of the reference data, opened modally from the main window: its close
// steps run however it is closed, and a failing step keeps it open. It has no border
// icons, and Escape does nothing of its own.
class ReferenceWindow : public QDialog {
    Q_OBJECT
protected:
    explicit ReferenceWindow(QWidget* parent);

    // The window's own close steps.
    virtual void closeSteps() {}
    // The window's commands, its one table of them: each button gets its caption and
    // runs its handler in the error guard when clicked.
    void setCommands(QList<WindowCommand> commands);
    // The command that `key` runs, whatever modifiers are held with it, if any.
    [[nodiscard]] const WindowCommand* commandForKey(const QKeyEvent& key) const;
    // A window whose border cannot be dragged keeps the size its form gives it.
    void fixSize();

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QList<WindowCommand> m_commands;
};

// Creates the window (which frees itself on closing) and shows it modally.
template <class Window>
void showModally(QWidget* parent)
{
    auto* window = new Window(parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->exec();
}
