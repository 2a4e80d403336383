#pragma once

class QWidget;

// The company and user windows, each created when asked for, shown modally over `parent`
// (the main window) and freed when it closes.
void openCompanyWindow(QWidget* parent);
void openUserWindow(QWidget* parent);
