#pragma once

#include <QString>

class QWidget;

// "Veri Yedekle" and "Yedekten Geri Yükle" for the company logged in, over `parent` (the
// main window). Failures throw, for the caller's error guard to show.
void backUpLoggedInCompany(QWidget* parent);
void restoreLoggedInCompany(QWidget* parent);
// The automatic backup as the program ends, when the settings file asks for it; a failure
// is shown and ends nothing else.
void backUpAtProgramEnd(const QString& programFolder);
