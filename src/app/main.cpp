#include "app/giris.h"
#include "app/application_setup.h"
#include "ui/guarded_application.h"

int main(int argc, char* argv[])
{
    ui::GuardedApplication app(argc, argv);
    prepareApplication();
    bool loggedIn = false;
    {
        TFrm_Giris login(QApplication::applicationDirPath());
        loggedIn = login.exec() == QDialog::Accepted;
    }
    return loggedIn ? QApplication::exec() : 0;
}
