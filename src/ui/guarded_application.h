#pragma once

#include <QApplication>

namespace ui {

// The program's application object: an exception that escapes an event handler is
// shown in the default error dialog instead of ending the program.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace ui
