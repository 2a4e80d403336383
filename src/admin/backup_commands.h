#pragma once

class QWidget;

// "Veri Yedekle" and "Yedekten Geri Yükle" for the company logged in, over `parent` (the
// main window). Failures throw, for the caller's error guard to show.
void backUpLoggedInCompany(QWidget* parent);
void restoreLoggedInCompany(QWidget* parent);
