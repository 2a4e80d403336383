/*
 * Sets the application's name, the Turkish locale and Qt's translations. At start it warns when
 * the font that printed invoices need is not installed.
 */
#include "app/application_setup.h"

#include "core/program_version.h"
#include "ui/message_service.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

void checkReportFont()
{
    const QString family = QStringLiteral("Liberation Sans");
    // Only the installed families are checked; no substitute font is looked for.
    if (QFontDatabase::families().contains(family))
        return;
    ui::MessageService::instance().warning(
        QStringLiteral("Fatura yazı tipi \"%1\" bu bilgisayarda bulunamadı; yazdırılan faturalarda metin "
                       "görünmeyebilir. Yazı tipini kurun (Debian: fonts-liberation2).")
            .arg(family),
        QStringLiteral("Uyarı"));
}

void prepareApplication()
{
    // Only the name: a display name would be appended by Qt to every title on X11.
    QApplication::setApplicationName(core::applicationTitle());
    QApplication::setQuitOnLastWindowClosed(true);
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    QLocale::setDefault(turkish);
    // Static, because the installed translator must outlive this function. If the load fails, Qt's
    // texts stay untranslated.
    static QTranslator qtTexts;
    if (qtTexts.load(turkish, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    checkReportFont();
}
