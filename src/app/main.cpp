/*
 * Holds back termination signals, then runs the program from the executable's folder.
 */
#include "app/program_entry.h"
#include "platform/termination_signals.h"
#include "ui/guarded_application.h"

int main(int argc, char* argv[])
{
    platform::TerminationSignals::holdBack();
    ui::GuardedApplication app(argc, argv);
    return runProgram(QApplication::applicationDirPath());
}
