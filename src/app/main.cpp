#include "app/giris.h"
#include "app/startup_checks.h"
#include "ui/guarded_application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[])
{
    ui::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ORVEK Fatura 8.0.0"));
    QApplication::setApplicationDisplayName(QStringLiteral("ORVEK Fatura 8.0.0"));
    QApplication::setQuitOnLastWindowClosed(true);

    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    QLocale::setDefault(turkish);
    QTranslator qtTexts;
    if (qtTexts.load(turkish, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    checkReportFont();

    bool loggedIn = false;
    {
        TFrm_Giris login(QApplication::applicationDirPath());
        loggedIn = login.exec() == QDialog::Accepted;
    }
    return loggedIn ? QApplication::exec() : 0;
}
