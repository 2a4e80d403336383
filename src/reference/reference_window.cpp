#include "reference/reference_window.h"

#include "ui/error_guard.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>

ReferenceWindow::ReferenceWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
}

void ReferenceWindow::onClick(QAbstractButton* button, const std::function<void()>& handler)
{
    connect(button, &QAbstractButton::clicked, this, [this, handler] { ui::guarded(this, handler); });
}

void ReferenceWindow::fixSize()
{
    setFixedSize(size());
}

void ReferenceWindow::closeEvent(QCloseEvent* event)
{
    if (!ui::guarded(this, [this] { closeSteps(); })) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void ReferenceWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
