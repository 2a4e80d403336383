/*
 * Shows a Message as a modal QMessageBox with the program's own button labels and turns the click
 * into a boolean answer. boxIcon maps the program's MessageIcon onto Qt's icons, and show builds
 * the box, runs it and reads the button that closed it.
 */
#include "ui/dialog_message_service.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace ui {

namespace {

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

bool DialogMessageService::show(const Message& message, QWidget* parent)
{
    // The box is parented to the top-level window of the given widget, or to the active window
    // when none is given.
    QWidget* owner = parent ? parent->window() : QApplication::activeWindow();
    QMessageBox box(boxIcon(message.icon), message.title, message.text, QMessageBox::NoButton, owner);
    // An Ok box has one button that is both default and escape, so Enter and Escape both close it,
    // and the result is always true.
    if (message.buttons == MessageButtons::Ok) {
        QPushButton* ok = box.addButton(QStringLiteral("Tamam"), QMessageBox::AcceptRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
        box.exec();
        return true;
    }
    QPushButton* yes = box.addButton(QStringLiteral("Evet"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Hayır"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    // Escape counts as the negative button, so it answers false just like clicking it.
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

} // namespace ui
