#include "app/program_entry.h"

#include "admin/backup_commands.h"
#include "app/application_setup.h"
#include "app/login_dialog.h"
#include "app/program_end.h"
#include "invoice/main_window.h"

#include <QApplication>

int runProgram(const QString& programFolder)
{
    ProgramEnd end;
    prepareApplication();
    {
        LoginDialog login(programFolder);
        login.exec();
    }
    // Only a successful login leaves a main window; a cancelled one ends the program here.
    if (!mainWindow)
        return 0;
    ProgramEnd::commitOnAbruptExit();
    const int exitCode = QApplication::exec();
    backUpAtProgramEnd(programFolder);
    return exitCode;
}
