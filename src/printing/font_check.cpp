/*
 * Lists the template's font families that are neither installed nor have an installed metric twin,
 * and turns that list into a message for the user.
 */
#include "printing/font_check.h"

#include <QFontDatabase>
#include <QHash>

namespace report {

namespace {

// Families whose Liberation twin has the same metrics, so lines break alike.
QString metricTwin(const QString& family)
{
    static const QHash<QString, QString> twins{
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("helvetica"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
    };
    // The lookup ignores case through lowercasing; a family outside the table gives empty text,
    // meaning it has no twin.
    return twins.value(family.toLower());
}

// Any other family Qt quietly replaces with whatever it has, with other metrics.
bool resolves(const QString& family)
{
    if (QFontDatabase::hasFamily(family))
        return true;
    const QString twin = metricTwin(family);
    // A family counts as present when it, or its twin, is installed.
    return !twin.isEmpty() && QFontDatabase::hasFamily(twin);
}

} // namespace

QStringList missingFonts(const ReportTemplate& reportTemplate)
{
    QStringList missing;
    for (const QString& family : reportTemplate.fontFamilies()) {
        if (!resolves(family))
            missing << family;
    }
    return missing;
}

QString missingFontsMessage(const ReportTemplate& reportTemplate)
{
    const QStringList missing = missingFonts(reportTemplate);
    // Empty text stands for nothing missing.
    if (missing.isEmpty())
        return {};
    // The missing families are joined with commas, and the default family is named as the one to
    // install.
    return QStringLiteral("Raporun kullandığı yazı tipi bu bilgisayarda yok: %1.\n"
                          "Yazılar basılmayabilir; \"%2\" yazı tipini kurun.")
        .arg(missing.join(QStringLiteral(", ")), defaultFontFamily);
}

} // namespace report
