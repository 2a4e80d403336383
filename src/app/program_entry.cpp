#include "app/program_entry.h"

#include "app/application_setup.h"
#include "app/giris.h"
#include "app/program_end.h"
#include "invoice/AnaForm.h"

#include <QApplication>

int runProgram(const QString& programFolder)
{
    ProgramEnd end;
    prepareApplication();
    {
        TFrm_Giris login(programFolder);
        login.exec();
    }
    // Only a successful login leaves a main window; a cancelled one ends the program here.
    if (!FRMANAFORM)
        return 0;
    ProgramEnd::commitOnAbruptExit();
    return QApplication::exec();
}
