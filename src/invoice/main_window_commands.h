#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

class MainWindow;

// One command of the main window. Its action carries `name` as object name; a command
// without a handler is shown but cannot be chosen.
struct MainWindowCommand {
    QString name;
    QString caption;
    QKeySequence shortcut;
    QString icon;
    void (MainWindow::*handler)();
};

// Every command of the main window, the one place that says what a caption or a key does.
[[nodiscard]] const QList<MainWindowCommand>& mainWindowCommands();
// Whether `keys` is the shortcut of one of the main window's commands.
[[nodiscard]] bool isMainWindowShortcut(const QKeySequence& keys);
