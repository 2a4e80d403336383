/*
 * Holds the set of VAT exemption codes, built once on first use. It answers whether a code is
 * known, whether it is an exemption proper, and which reason text it carries. The default code
 * counts as known but not as proper.
 */
#include "einvoice/exemption_codes.h"

#include <QSet>

namespace einvoice {

namespace {

// The VAT exemptions of the code list (2xx and 3xx, and 350 "Diğerleri").
const QSet<QString>& exemptionsProper()
{
    // A function-local static, so the set is built on the first call and then shared by every
    // lookup.
    static const QSet<QString> codes = [] {
        QSet<QString> set;
        for (const int code :
             {201, 202, 204, 205, 206, 207, 208, 209, 211, 212, 213, 214, 215, 216, 217, 218, 219, 220, 221,
              223, 225, 226, 227, 228, 229, 230, 231, 232, 234, 235, 236, 237, 238, 239, 240, 241, 242, 250})
            set.insert(QString::number(code));
        // Every code from 301 to 343, inclusive.
        for (int code = 301; code <= 343; ++code)
            set.insert(QString::number(code));
        set.insert(QStringLiteral("350"));
        return set;
    }();
    return codes;
}

} // namespace

bool isKnownExemptionCode(const QString& code)
{
    return code == kDefaultExemptionCode || exemptionsProper().contains(code);
}

bool isExemptionProper(const QString& code)
{
    return exemptionsProper().contains(code);
}

QString exemptionReason(const QString& code)
{
    if (code == kDefaultExemptionCode)
        return QStringLiteral("İstisna Olmayan Diğer");
    if (code == QLatin1String("350"))
        return QStringLiteral("Diğerleri");
    // Any other code, listed or not, gets the generic text with its number.
    return QStringLiteral("KDV İstisnası (%1)").arg(code);
}

QString effectiveExemptionCode(const QString& chosen)
{
    const QString code = chosen.trimmed();
    // A choice of only spaces also falls back to the default.
    return code.isEmpty() ? kDefaultExemptionCode : code;
}

} // namespace einvoice
