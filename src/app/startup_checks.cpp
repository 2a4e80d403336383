/*
 * Warns at start when the report font family is missing from the installed fonts.
 */
#include "app/startup_checks.h"

#include "ui/message_service.h"

#include <QFontDatabase>
#include <QStringList>

void checkReportFont()
{
    const QString family = QStringLiteral("Liberation Sans");
    // The family must match an installed family name exactly; another Liberation family does not
    // count.
    if (QFontDatabase::families().contains(family))
        return;
    ui::MessageService::instance().warning(
        QStringLiteral("Fatura yazı tipi \"%1\" bu bilgisayarda bulunamadı; yazdırılan faturalarda metin "
                       "görünmeyebilir. Yazı tipini kurun (Debian: fonts-liberation2).")
            .arg(family),
        QStringLiteral("Uyarı"));
}
