#pragma once

#include <QDialog>

#include <functional>

class QAbstractButton;

// A window of the reference data, opened modally from the main window: its close
// steps run however it is closed, and a failing step keeps it open. It has no border
// icons, and Escape does nothing of its own.
class ReferenceWindow : public QDialog {
    Q_OBJECT
protected:
    explicit ReferenceWindow(QWidget* parent);

    // The window's own close steps.
    virtual void closeSteps() { }
    // Runs the handler in the error guard when the button is clicked.
    void onClick(QAbstractButton* button, const std::function<void()>& handler);
    // A window whose border cannot be dragged keeps the size its form gives it.
    void fixSize();

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// Creates the window (which frees itself on closing) and shows it modally.
template <class Window>
void showModally(QWidget* parent)
{
    auto* window = new Window(parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->exec();
}
